#include "DocumentTestSupport.h"

#include <cstring>

void FixtureDocument::SetUp()
{
    DocumentHost::Install(&Host);
    Document = std::make_unique<CQuivaneDoc>();
    // The document outlives its test view here; the framework would close it
    // when its last view goes.
    Document->m_bAutoDelete = FALSE;
    Document->FirstTask = BuildOutline(FixtureOutline(), Tasks);
    Document->TasksRelinked();
    View.Hints.clear();
    Document->AddView(&View);
}

void FixtureDocument::TearDown()
{
    Document->RemoveView(&View);
    Document.reset();
    DocumentHost::Install(nullptr);
}

CTask* FixtureDocument::Task(const char* name) const
{
    for (CTask* task : Tasks) {
        if (std::strcmp(task->Name, name) == 0)
            return task;
    }
    ADD_FAILURE() << "no fixture task " << name;
    return nullptr;
}
