// The fixture shows of the binary reader's tests and a description of a
// read tree to compare them with.
#pragma once

#include "document/Task.h"
#include "tests/support/binarysource/BinarySourceBuilder.h"

#include <string>
#include <vector>

// A ( A1 A2 ) B, with commands, expanded and remark flags.
std::vector<FixtureTask> ExampleShow();
// What ExampleShow reads as (see DescribeTree).
std::string ExampleShowDescription();

// Pre-order, one task per entry: name, "+" when expanded, the commands as
// time|command with "!" when remarked, and the depth as leading dots.
std::string DescribeTree(const CTask* first);
// Deletes a top-level chain read by the reader.
