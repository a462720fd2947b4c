// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The built program as a child process: a whole sitting driven from this process through window
// messages, as another program (or assistive technology) would drive it, and the ways the program
// ends: its exit code as the system reports it, and the order of the markers that the test hooks
// print on standard error (see src/app/test_hooks.h).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "appearance/skin_loader_win32.h"
#include "config/settings.h"
#include "support/process_runner.h"
#include "support/program_window_win32.h"
#include "support/skin_test_support_win32.h"
#include "support/wait_limit.h"
#include "ui/win32/control_ids.h"

namespace chengyu {
namespace {

const std::vector<std::string> kMarkers = {"created", "shown", "window-released", "exit-routine",
                                           "fatal-box"};

std::vector<std::string> markersIn(const std::string& errors) {
    std::vector<std::string> found;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (std::find(kMarkers.begin(), kMarkers.end(), line) != kMarkers.end()) {
            found.push_back(line);
        }
    }
    return found;
}

// Environment variables for the children started while it lives.
class Settings {
public:
    using List = std::vector<std::pair<std::wstring, std::wstring>>;
    explicit Settings(List settings) : m_settings(std::move(settings)) {
        for (const auto& [name, value] : m_settings) {
            ::SetEnvironmentVariableW(name.c_str(), value.c_str());
        }
    }
    ~Settings() {
        for (const auto& setting : m_settings) {
            ::SetEnvironmentVariableW(setting.first.c_str(), nullptr);
        }
    }

private:
    List m_settings;
};

std::wstring wide(const std::string& utf8) {
    std::wstring text(utf8.size(), L'\0');
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                             text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

// The program running as a child, its standard error on a pipe that is read once it has ended.
class RunningProgram {
public:
    RunningProgram() {
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE write = nullptr;
        if (!::CreatePipe(&m_errors, &write, &inheritable, 1 << 16)) {
            ADD_FAILURE() << "CreatePipe failed";
            return;
        }
        ::SetHandleInformation(m_errors, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdError = write;
        std::wstring line = L"\"" + wide(CHENGYU_PROGRAM) + L"\"";
        PROCESS_INFORMATION child{};
        if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                              &child)) {
            ADD_FAILURE() << "cannot start " << CHENGYU_PROGRAM << ": error " << ::GetLastError();
        } else {
            m_process = child.hProcess;
            m_id = child.dwProcessId;
            ::CloseHandle(child.hThread);
        }
        ::CloseHandle(write);
    }
    ~RunningProgram() {
        if (m_process != nullptr) {
            if (::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
                ::TerminateProcess(m_process, 1);
                ::WaitForSingleObject(m_process, INFINITE);
            }
            ::CloseHandle(m_process);
        }
        if (m_errors != nullptr) {
            ::CloseHandle(m_errors);
        }
    }

    // The program's main window once it is shown: the visible top-level window "成语词典" of the
    // child (tests running side by side each have their own).
    HWND waitForWindow() {
        return test::waitForProgramWindow(m_id, m_process, static_cast<ULONGLONG>(test::waitLimitMs()));
    }

    // Waits for the end; the exit code exactly as the system reports it.
    DWORD waitForExit() {
        if (::WaitForSingleObject(m_process, static_cast<DWORD>(test::waitLimitMs())) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the program did not end";
            return 0xDEADu;
        }
        DWORD code = 0;
        ::GetExitCodeProcess(m_process, &code);
        return code;
    }

    std::string errors() {
        std::string text;
        DWORD available = 0;
        while (::PeekNamedPipe(m_errors, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            std::array<char, 4096> buffer{};
            DWORD got = 0;
            if (!::ReadFile(m_errors, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
                break;
            }
            text.append(buffer.data(), got);
        }
        return text;
    }

private:
    HANDLE m_process = nullptr;
    DWORD m_id = 0;
    HANDLE m_errors = nullptr;
};

std::wstring textOf(HWND control) {
    const auto length = ::SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto got = ::SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

// The program has taken every message posted to `keyword` before this returns: the selection set by
// a message posted last is read back.
void waitUntilTaken(HWND keyword) {
    ::PostMessageW(keyword, EM_SETSEL, 1, 3);
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(test::waitLimitMs());
    while (::SendMessageW(keyword, EM_GETSEL, 0, 0) != MAKELONG(1, 3) && ::GetTickCount64() < deadline) {
        ::Sleep(5);
    }
}

void leftClick(HWND list, int y, bool twice) {
    const LPARAM at = MAKELPARAM(20, y);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    if (twice) {
        ::SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    }
}

// A whole sitting: type initials, search with Enter, select an idiom, double-click twice to chain,
// clear, close with Esc. The exit routine runs after the window is released, and the exit code is 0.
TEST(Program, ScriptedSessionThroughWindowMessages) {
    const Settings settings(Settings::List{{L"CHENGYU_TEST_TRACE", L"1"}});
    RunningProgram program;
    const HWND window = program.waitForWindow();
    ASSERT_NE(window, nullptr) << program.errors();
    const HWND keyword = ::GetDlgItem(window, kKeywordBoxId);
    const HWND list = ::GetDlgItem(window, kIdiomListId);
    const HWND content = ::GetDlgItem(window, kContentBoxId);
    const HWND chain = ::GetDlgItem(window, kChainBoxId);
    const HWND clear = ::GetDlgItem(window, kClearButtonId);
    ASSERT_TRUE(keyword && list && content && chain && clear);

    ::SendMessageW(keyword, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"jyqj"));
    ::PostMessageW(keyword, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    ::PostMessageW(keyword, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
    waitUntilTaken(keyword);
    EXPECT_EQ(textOf(keyword), L"jyqj") << "Enter types nothing";
    ASSERT_GE(::SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
    EXPECT_NE(::IsWindowEnabled(list), FALSE);

    const int row = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    leftClick(list, row / 2, false);
    EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
    const std::wstring shown = textOf(content);

    // The first double-click starts the chain with the selected idiom and lists those that begin
    // with its last character; the second appends the first of them.
    leftClick(list, row / 2, true);
    const std::wstring first = textOf(chain);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(shown.find(first), std::wstring::npos) << "the entry shown is the idiom chained";
    EXPECT_EQ(textOf(keyword), first.substr(first.size() - 1));
    leftClick(list, row / 2, true);
    const std::wstring chained = textOf(chain);
    EXPECT_EQ(chained.rfind(first + L"--→ " + first.back(), 0), 0U) << chained.size();

    ::SendMessageW(clear, BM_CLICK, 0, 0);
    EXPECT_EQ(textOf(keyword), L"");
    EXPECT_EQ(textOf(content), L"");
    EXPECT_EQ(textOf(chain), L"");

    ::PostMessageW(keyword, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_EQ(program.waitForExit(), 0U);
    const std::string errors = program.errors();
    EXPECT_EQ(markersIn(errors),
              (std::vector<std::string>{"created", "shown", "window-released", "exit-routine"}))
        << errors;
}

// A file that is not the program's engine, held open by another program in the temporary folder's
// place, is passed over: the program starts from the next place and says why on standard error,
// where its other start-up messages go.
TEST(Program, APlacePassedOverForAForeignFileIsTold) {
    const skintest::ScratchFolder scratch;
    const std::filesystem::path temporary = scratch.path() / L"tmp";
    const std::filesystem::path local = scratch.path() / L"local";
    std::filesystem::create_directories(temporary);
    std::filesystem::create_directories(local);
    const std::filesystem::path place = temporary / (L"chengyu-" + currentOwners().front());
    std::filesystem::create_directories(place);
    skintest::writeBytes(place / L"SkinEngine.dll", {'M', 'Z', 'n', 'o', 't', ' ', 'o', 'u', 'r', 's'});
    // Another program has it open and lets nobody change or remove it.
    const HANDLE held = ::CreateFileW((place / L"SkinEngine.dll").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const Settings settings(Settings::List{{L"TMP", temporary.wstring()},
                                           {L"TEMP", temporary.wstring()},
                                           {L"LOCALAPPDATA", local.wstring()},
                                           {L"CHENGYU_TEST_QUIT", L"close"}});
    const test::ChildRun run = test::runProgram(CHENGYU_PROGRAM, {});
    ::CloseHandle(held);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("chengyu: 临时文件夹（TMP）中的私有文件夹 " + utf8Path(place.wstring()) +
                           "：其中的“SkinEngine.dll”不是本程序写入的文件"),
              std::string::npos)
        << run.err;
}

// The content box starts at the zoom the user's settings file remembers, read after the first frame;
// a file that is missing, malformed or cannot be read starts it at the default size and stops
// nothing. A Ctrl+wheel over the content box is written back, one step larger.
struct RememberedZoomCase {
    const char* name;
    const char* file;  // nullptr: none; "/": a folder in the file's place
    int startZoom;
    const char* written;  // nullptr: the folder stays
};

class RememberedZoom : public testing::TestWithParam<RememberedZoomCase> {};

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_P(RememberedZoom, StartsAtTheRememberedSizeAndWritesTheNext) {
    const RememberedZoomCase& c = GetParam();
    const std::filesystem::path file = settingsFile();
    ASSERT_FALSE(file.empty());
    std::error_code error;
    std::filesystem::remove_all(file, error);
    std::filesystem::create_directories(c.file != nullptr && std::string(c.file) == "/" ? file
                                                                                        : file.parent_path());
    if (c.file != nullptr && std::string(c.file) != "/") {
        std::ofstream(file, std::ios::binary) << c.file;
    }

    const Settings settings(Settings::List{{L"CHENGYU_TEST_TRACE", L"1"}});
    RunningProgram program;
    const HWND window = program.waitForWindow();
    ASSERT_NE(window, nullptr) << program.errors();
    const std::string read = "content-zoom " + std::to_string(c.startZoom);
    std::string errors;
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(test::waitLimitMs());
    while (errors.find("content-zoom") == std::string::npos && ::GetTickCount64() < deadline) {
        ::Sleep(10);
        errors += program.errors();
    }
    EXPECT_NE(errors.find(read), std::string::npos) << errors;

    const HWND content = ::GetDlgItem(window, kContentBoxId);
    const HWND keyword = ::GetDlgItem(window, kKeywordBoxId);
    ::SendMessageW(keyword, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"yxyy"));  // for waitUntilTaken
    RECT box{};
    ::GetWindowRect(content, &box);
    ::PostMessageW(content, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA),
                   MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    waitUntilTaken(keyword);
    ::PostMessageW(keyword, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_EQ(program.waitForExit(), 0U);
    errors += program.errors();
    EXPECT_EQ(markersIn(errors),
              (std::vector<std::string>{"created", "shown", "window-released", "exit-routine"}))
        << errors;
    if (c.written == nullptr) {
        EXPECT_TRUE(std::filesystem::is_directory(file));
    } else {
        EXPECT_EQ(fileText(file), c.written);
    }
    std::filesystem::remove_all(file, error);
}

const RememberedZoomCase kRememberedZooms[] = {
    {"Missing", nullptr, 100, "zoom=110\n"},
    {"Malformed", "zoom=big\n", 100, "zoom=110\n"},
    {"OutOfBounds", "zoom=1000\r\n", 100, "zoom=110\n"},
    {"UnreadableFolder", "/", 100, nullptr},
    {"Remembered", "zoom=150\r\n", 150, "zoom=175\n"},
};

INSTANTIATE_TEST_SUITE_P(Program, RememberedZoom, testing::ValuesIn(kRememberedZooms),
                         [](const testing::TestParamInfo<RememberedZoomCase>& info) {
                             return std::string(info.param.name);
                         });

struct Ending {
    const char* name;
    Settings::List settings;
    DWORD exitCode;
    std::vector<std::string> markers;
};

class Endings : public testing::TestWithParam<Ending> {};

// A close (close box or Esc) ends with 0 after the exit routine; a fatal error, in the created event
// or as memory that cannot be had while the database loads, shows the box while the window never
// was, skips the exit routine and ends with -1: all 32 bits set, as the system reports it.
TEST_P(Endings, ExitCodeAndOrder) {
    const Ending& e = GetParam();
    Settings::List settings = e.settings;
    settings.emplace_back(L"CHENGYU_TEST_TRACE", L"1");
    const Settings scoped(settings);
    const test::ChildRun run = test::runProgram(CHENGYU_PROGRAM, {});
    EXPECT_EQ(static_cast<DWORD>(run.status), e.exitCode);
    EXPECT_EQ(markersIn(run.err), e.markers) << run.err;
}

const Ending kEndings[] = {
    {"CloseBox",
     {{L"CHENGYU_TEST_QUIT", L"close"}},
     0,
     {"created", "shown", "window-released", "exit-routine"}},
    {"Esc", {{L"CHENGYU_TEST_QUIT", L"esc"}}, 0, {"created", "shown", "window-released", "exit-routine"}},
    {"FatalErrorInCreatedEvent",
     {{L"CHENGYU_TEST_FAIL_CREATED", L"1"}, {L"CHENGYU_TEST_QUIT", L"close"}},
     0xFFFFFFFFu,
     {"created", "fatal-box", "window-released"}},
    {"AllocationFailureWhileLoading",
     {{L"CHENGYU_TEST_FAIL_LOAD_ALLOCATION", L"1"}, {L"CHENGYU_TEST_QUIT", L"close"}},
     0xFFFFFFFFu,
     {"created", "fatal-box", "window-released"}},
};

INSTANTIATE_TEST_SUITE_P(Program, Endings, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace chengyu
