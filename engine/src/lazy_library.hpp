#pragma once
// A shared library opened when first needed instead of at start. The headless
// game never makes a sound and seldom fetches anything, and each library mapped
// into the process makes every fork of a script server dearer (the level tools
// fork one per game), so the sound mixer and the network library are loaded
// the first time they are used.
#include <dlfcn.h>

#include <cstring>
#include <string>

namespace eng {

class LazyLibrary {
public:
    explicit LazyLibrary(const char* soname) : name_(soname) {
        handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = ::dlerror();
            error_ = "cannot load " + name_ + (why ? std::string(": ") + why : std::string());
        }
    }
    // The library stays open until the process ends: its functions are in use
    // all that time.
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Points `fn` at the library's function `symbol` (the first one missing is
    // the error).
    template <class Fn>
    void bind(Fn*& fn, const char* symbol) {
        if (!handle_) return;
        void* p = ::dlsym(handle_, symbol);
        if (!p) {
            if (error_.empty()) error_ = name_ + " has no function " + symbol;
            return;
        }
        static_assert(sizeof(fn) == sizeof(p));
        std::memcpy(&fn, &p, sizeof p);
    }

    const std::string& error() const { return error_; }

private:
    std::string name_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace eng
