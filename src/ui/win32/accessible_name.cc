// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Each named control keeps its name, its description and the window procedure it had before in a
// window property; its new procedure answers WM_GETOBJECT for its client area and hands every other
// message on. The answer is the system's standard object for the control inside a small object of
// ours that implements IAccessible by forwarding, except for the name and the description of the
// control itself.

#include "ui/win32/accessible_name.h"

#include <oleacc.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/system_library_win32.h"

namespace chengyu {

namespace {

// The window property that holds each named control's Naming record; its presence also marks a
// control as named, so nameForScreenReaders refuses it a second time.
constexpr wchar_t kProperty[] = L"chengyu.accessibleName";

// The interface identifiers, written out so that no import library of COM is needed.
constexpr GUID kIUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
// IEnumVARIANT and IOleWindow are the only interfaces QueryInterface hands on to the system's
// object instead of answering itself.
constexpr GUID kIEnumVARIANT = {0x00020404, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIOleWindow = {0x00000114, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The functions of oleacc.dll and oleaut32.dll used here, loaded from System32 on first use.
struct Oleacc {
    using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);
    using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
    // A null pointer means the function was not obtained; usable() needs all four before any
    // WM_GETOBJECT is answered.
    CreateStdAccessibleObjectFunction createStdAccessibleObject = nullptr;
    LresultFromObjectFunction lresultFromObject = nullptr;
    SysAllocStringFunction sysAllocString = nullptr;
    CoInitializeExFunction coInitializeEx = nullptr;

    bool usable() const {
        return createStdAccessibleObject != nullptr && lresultFromObject != nullptr &&
               sysAllocString != nullptr && coInitializeEx != nullptr;
    }
};

// The lookup runs once, in a function-local static that C++ initialises exactly once, and every
// later call returns the same table.
const Oleacc& oleacc() {
    static const Oleacc functions = [] {
        Oleacc loaded;
        loaded.createStdAccessibleObject =
            systemFunction<std::remove_pointer_t<Oleacc::CreateStdAccessibleObjectFunction>>(
                L"oleacc.dll", "CreateStdAccessibleObject");
        loaded.lresultFromObject = systemFunction<std::remove_pointer_t<Oleacc::LresultFromObjectFunction>>(
            L"oleacc.dll", "LresultFromObject");
        // The BSTRs made with SysAllocString for names and descriptions belong to the reader that
        // asked for them.
        loaded.sysAllocString = systemFunction<std::remove_pointer_t<Oleacc::SysAllocStringFunction>>(
            L"oleaut32.dll", "SysAllocString");
        loaded.coInitializeEx = systemFunction<std::remove_pointer_t<Oleacc::CoInitializeExFunction>>(
            L"ole32.dll", "CoInitializeEx");
        return loaded;
    }();
    return functions;
}

// True only when the reader asks about the control itself; a child id, such as one of a list's
// entries, or any other variant type gives false.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object for a control, with the control's own name and description.
class NamedAccessible final : public IAccessible {
public:
    // Takes over one reference to inner, released when this object's own count reaches zero; the
    // name and description are copied in.
    NamedAccessible(IAccessible* inner, const std::wstring& name, const std::wstring& description)
        : m_inner(inner), m_name(name), m_description(description) {}
    // Not copyable, since each copy would release the same inner object.
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // This object answers IUnknown, IDispatch and IAccessible itself, so requests for the
        // control's name reach get_accName below.
        if (IsEqualGUID(id, kIUnknown) || IsEqualGUID(id, kIDispatch) || IsEqualGUID(id, kIAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The system's object also walks its children and names its window; nothing else is asked
        // of it (marshalling must see this object, not that one).
        if (IsEqualGUID(id, kIEnumVARIANT) || IsEqualGUID(id, kIOleWindow)) {
            // The interface returned there belongs to the system's object and holds its own
            // reference on it.
            return m_inner->QueryInterface(id, object);
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(::InterlockedIncrement(&m_references));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        // On the last release the single reference to the system's object taken over in the
        // constructor is dropped before this object deletes itself.
        const LONG left = ::InterlockedDecrement(&m_references);
        if (left == 0) {
            m_inner->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        // The IDispatch methods are passed on unchanged to the system's object.
        return m_inner->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return m_inner->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return m_inner->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return m_inner->Invoke(member, id, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible: the name and the description of the control itself are ours.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // For the control itself the stored name is returned, even an empty one; its children keep
        // the names the system gives them.
        return isSelf(child) ? text(m_name, name) : m_inner->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        // An empty description falls back to the system's own description rather than an empty
        // string.
        if (isSelf(child) && !m_description.empty()) {
            return text(m_description, description);
        }
        return m_inner->get_accDescription(child, description);
    }
    // From here on, parent, children, value, role, state, location, navigation, hit testing and
    // actions come unchanged from the system's object.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return m_inner->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return m_inner->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return m_inner->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return m_inner->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return m_inner->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return m_inner->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return m_inner->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return m_inner->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return m_inner->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return m_inner->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return m_inner->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return m_inner->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return m_inner->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return m_inner->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return m_inner->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return m_inner->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return m_inner->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return m_inner->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return m_inner->put_accValue(child, value);
    }

private:
    // Private, so the object ends only through Release reaching zero, never by a delete from
    // outside.
    ~NamedAccessible() = default;

    // Hands out a new BSTR copy of value; E_POINTER for a null out, E_OUTOFMEMORY when
    // SysAllocString returns null.
    static HRESULT text(const std::wstring& value, BSTR* out) {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = oleacc().sysAllocString(value.c_str());
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    // Starts at 1 for the creator; namedControlProc drops that reference once LresultFromObject
    // has been given the object.
    LONG m_references = 1;
    IAccessible* m_inner;
    std::wstring m_name;
    std::wstring m_description;
};

// One record per named control, kept in the window property from nameForScreenReaders until
// WM_NCDESTROY; previous is the procedure every message is finally handed to.
struct Naming {
    WNDPROC previous;
    std::wstring name;
    std::wstring description;
};

// Answers a reader's request for the client object with a NamedAccessible wrapping the system's
// object; every message, answered or not, otherwise ends in the control's earlier procedure.
LRESULT CALLBACK namedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* naming = static_cast<Naming*>(::GetPropW(control, kProperty));
    // Without a record there is no earlier procedure to call, so the message goes to
    // DefWindowProcW.
    if (naming == nullptr) {
        return ::DefWindowProcW(control, message, wParam, lParam);
    }
    // Copied here because the record may be deleted below, while the final CallWindowProcW still
    // needs it.
    const WNDPROC previous = naming->previous;
    // Compared as 32-bit LONGs, since the object id arrives in the low 32 bits of lParam and
    // OBJID_CLIENT is negative; other ids, such as the window's frame, and all requests while the
    // functions are missing go to the earlier procedure.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT) &&
        oleacc().usable()) {
        // The object is handed over through COM, which the window's thread joins once, as a
        // single-threaded apartment, when a reader first asks.
        static thread_local const bool joined =
            SUCCEEDED(oleacc().coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        // joined is computed on the first WM_GETOBJECT of each thread only; its value is not used
        // further.
        static_cast<void>(joined);
        IAccessible* standard = nullptr;
        // On success standard holds one reference, which the NamedAccessible takes over; on
        // failure the message falls through to the earlier procedure.
        if (SUCCEEDED(oleacc().createStdAccessibleObject(control, OBJID_CLIENT, kIAccessible,
                                                         reinterpret_cast<void**>(&standard)))) {
            auto* named = new NamedAccessible(standard, naming->name, naming->description);
            // The LRESULT carries the object to the reader, which then holds its own reference;
            // the creator's reference is dropped next, so the wrapper and the system's object go
            // away when the reader is done.
            const LRESULT answer = oleacc().lresultFromObject(kIAccessible, wParam, named);
            named->Release();
            return answer;
        }
    }
    // On the control's last message the earlier procedure and the property are put back and the
    // record deleted, and only then does the message itself reach that procedure.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        ::RemovePropW(control, kProperty);
        delete naming;
    }
    return ::CallWindowProcW(previous, control, message, wParam, lParam);
}

}  // namespace

bool nameForScreenReaders(HWND control, std::wstring name, std::wstring description) {
    // A null control or one already named gets false and is left unchanged.
    if (control == nullptr || ::GetPropW(control, kProperty) != nullptr) {
        return false;
    }
    // previous stays null until the new procedure is in place; the property is set first so that
    // the record is there for the first message namedControlProc receives.
    auto naming = std::make_unique<Naming>(Naming{nullptr, std::move(name), std::move(description)});
    if (!::SetPropW(control, kProperty, naming.get())) {
        return false;
    }
    naming->previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&namedControlProc)));
    // SetWindowLongPtrW gives back the old procedure, or null on failure; then the property is
    // taken off again and the unique_ptr frees the record.
    if (naming->previous == nullptr) {
        ::RemovePropW(control, kProperty);
        return false;
    }
    naming.release();  // deleted when the control is destroyed
    return true;
}

}  // namespace chengyu
