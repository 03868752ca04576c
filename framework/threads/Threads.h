// The framework's threads and synchronisation objects.
#pragma once

#include "framework/threads/CriticalSection.h"
#include "framework/threads/Event.h"
#include "framework/threads/SingleLock.h"
#include "framework/threads/SyncObject.h"
#include "framework/threads/ThreadState.h"
#include "framework/threads/WinThread.h"
