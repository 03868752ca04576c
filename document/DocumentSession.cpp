/*
 * Holds the process-wide session factory in one atomic pointer, which installing swaps and the
 * current-factory call reads; null until one is installed.
 */
#include "document/DocumentSession.h"

#include <atomic>

namespace {

std::atomic<DocumentSessionFactory> g_factory{nullptr};

} // namespace

int DocumentSession::RequestTaskMonitor(const CString&, CTask*, BOOL)
{
    return 0;
}

DocumentSessionFactory InstallDocumentSessionFactory(DocumentSessionFactory factory)
{
    return g_factory.exchange(factory);
}

DocumentSessionFactory CurrentDocumentSessionFactory()
{
    return g_factory.load();
}
