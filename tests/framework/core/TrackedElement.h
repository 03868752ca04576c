// An element type with a string and an array inside that counts how many of
// its instances are alive, so a test sees every construction matched by one
// destruction.
#pragma once

#include "framework/core/Array.h"
#include "framework/core/String.h"

struct Tracked
{
    static inline int live = 0;

    Tracked() { ++live; }
    explicit Tracked(const char* text) : name(text)
    {
        parts.Add(name + ".0");
        ++live;
    }
    Tracked(const Tracked& other) : name(other.name), parts(other.parts) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }

    bool operator==(const Tracked& other) const { return name == other.name; }

    CString name;
    CStringArray parts;
};

// Raises a statement's CException of the given class and frees it; false when
// nothing or something else was raised.
template <class F> bool RaisesFrameworkException(const CRuntimeClass* pClass, F&& statement)
{
    try {
        statement();
    } catch (CException* e) {
        const bool matches = e->IsKindOf(pClass);
        e->Delete();
        return matches;
    }
    return false;
}
