// Per-thread objects that must be destroyed when their thread ends.
//
// A thread_local with a destructor is not safe here: the runtime frees the
// emulated thread-local storage before it runs those destructors, so they run
// on freed memory. The framework keeps such an object on the heap instead,
// finds it through a Windows TLS slot, and destroys it from a fiber-local
// storage callback as the thread ends, the newest first, so that an object
// made while another was being made (a handle map's registry) outlives it.
// On the thread that ends the process it is destroyed at exit.
#pragma once

namespace ThreadStateDetail {

using Destroy = void (*)(void* object);

// A number of its own for each kind of per-thread object.
int NewKind();
// The calling thread's object of that kind, or nullptr.
void* Find(int kind);
// Makes the object the calling thread's one of its kind, destroyed with it.
void Keep(int kind, void* object, Destroy destroy);

} // namespace ThreadStateDetail

// The calling thread's T, default-constructed on first use.
template <class T> T& AfxThreadState()
{
    static const int kind = ThreadStateDetail::NewKind();
    if (void* found = ThreadStateDetail::Find(kind))
        return *static_cast<T*>(found);
    T* object = new T;
    ThreadStateDetail::Keep(kind, object, [](void* made) { delete static_cast<T*>(made); });
    return *object;
}
