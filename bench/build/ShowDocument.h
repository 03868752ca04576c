// Loads a generated show into a document's task tree, as the source file
// reader would: tasks in pre-order, each command's texts set as typed.
#pragma once

#include "bench/build/ShowGenerator.h"

class CQuivaneDoc;

void LoadGeneratedShow(CQuivaneDoc& document, const std::vector<GeneratedTask>& show);
