// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Compiled only with CHENGYU_TEST_HOOKS (see test_hooks.h).

#include "app/test_hooks.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/lifecycle.h"

namespace chengyu::testhooks {

namespace {

// Set to make the next allocation fail the way an exhausted heap does.
std::atomic<bool> g_failNextAllocation{false};

bool isOne(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

bool tracing() {
    return isOne("CHENGYU_TEST_TRACE");
}

void printMarker(const char* marker) {
    std::fprintf(stderr, "%s\n", marker);
    std::fflush(stderr);
}

void trace(const char* marker) {
    if (tracing()) {
        printMarker(marker);
    }
}

void onWindowCreated() {
    trace("created");
    if (isOne("CHENGYU_TEST_FAIL_CREATED")) {
        // "测试：创建事件中的致命错误。"
        fatalError(
            "\xB2\xE2\xCA\xD4\xA3\xBA\xB4\xB4\xBD\xA8\xCA\xC2\xBC\xFE\xD6\xD0\xB5\xC4\xD6\xC2"
            "\xC3\xFC\xB4\xED\xCE\xF3\xA1\xA3");
    }
}

void beforeDatabaseLoad() {
    if (isOne("CHENGYU_TEST_FAIL_LOAD_ALLOCATION")) {
        g_failNextAllocation = true;
    }
}

bool failThisAllocation() {
    return g_failNextAllocation.exchange(false);
}

}  // namespace chengyu::testhooks

// The program's allocations, so that one can be made to fail: like the standard ones, they ask the
// new-handler (the program's out-of-memory path) when the heap gives nothing. Every form of the plain
// operators is replaced together, so that each delete meets the allocator of its new.
namespace {

void* allocate(std::size_t size) {
    for (;;) {
        if (!chengyu::testhooks::failThisAllocation()) {
            if (void* memory = std::malloc(size == 0 ? 1 : size)) {
                return memory;
            }
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
