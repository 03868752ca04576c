// The framework's core: types, strings, collections, exceptions, run-time
// classes, files in memory and archives.
#pragma once

#include "framework/core/Archive.h"
#include "framework/core/Array.h"
#include "framework/core/CodePage.h"
#include "framework/core/Exception.h"
#include "framework/core/File.h"
#include "framework/core/List.h"
#include "framework/core/Map.h"
#include "framework/core/MemFile.h"
#include "framework/core/Object.h"
#include "framework/core/String.h"
#include "framework/core/Time.h"
#include "framework/core/Types.h"
