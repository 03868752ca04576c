// BuildReporter: where a build reports. The document implements it over its
// Output and Log bars; a test captures what it receives. Called on the
// compile thread.
#pragma once

#include "framework/core/String.h"

class CTask;

// Icons of the build's Output lines, numbered as the Output bar numbers them.
enum class BuildMessageIcon : int
{
    Information = 0,
    Warning = 1,
    Error = 2,
};

class BuildReporter
{
public:
    virtual ~BuildReporter() = default;

    // Empties the Output bar at the start of a build.
    virtual void ClearOutput() = 0;
    // One Output line: the task, row and column say where a click on it leads
    // (null, -1 and 0 for a line that belongs to no command).
    virtual void AddOutput(const CString& text, BuildMessageIcon icon, CTask* task, int row,
                           int column, const CString& detail) = 0;
    // One local line of the Log bar.
    virtual void AddLog(const CString& source, const CString& text) = 0;
    // A local Log line that quotes the command at the row of the task (or an
    // alias its line defines). Where that command may not be shown, the
    // document says where it is instead.
    virtual void AddCommandLog(const CString& source, const CString& text, CTask* /*task*/,
                               int /*row*/)
    {
        AddLog(source, text);
    }
    // The build has opened its image: a compiled copy of an earlier build no
    // longer stands for what is being compiled.
    virtual void ImageOpened() {}
};
