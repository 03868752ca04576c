/*
 * Keeps the installed prompt in one atomic pointer, swapped whole; nothing here deletes it.
 */
#include "serverlink/HVXLoginPrompt.h"

#include <atomic>

namespace {

std::atomic<HVXLoginPrompt*> g_prompt{nullptr};

} // namespace

HVXLoginPrompt* HVXLoginPrompt::Current()
{
    return g_prompt.load();
}

HVXLoginPrompt* HVXLoginPrompt::Install(HVXLoginPrompt* prompt)
{
    return g_prompt.exchange(prompt);
}
