// The framework's files and digests beyond the core: text files and MD5.
#pragma once

#include "framework/io/Md5.h"
#include "framework/io/StdioFile.h"
