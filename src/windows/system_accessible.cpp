/*
 * A screen reader's request enters through answerWrapped(), which has the system make its standard
 * object for the control, lets the caller's `wrap` put a SystemAccessible round it, and turns the
 * wrapper into the message's result. From then on calls reach the wrapper, which forwards them to
 * the inner object unless a derived class overrides them. The wrapper counts its own references
 * and holds one on the inner object until it is destroyed. Derived classes can build their strings
 * with textOut().
 */
#include "system_accessible.h"

#include "system_libraries.h"

namespace quarvelle::windows {

SystemAccessible::SystemAccessible(IAccessible *inner, bool childrenOfItsOwn)
    : inner_(inner)
    , childrenOfItsOwn_(childrenOfItsOwn)
{
}

// Gives back the reference taken over at construction, so whoever passed `inner` in must not
// release it as well.
SystemAccessible::~SystemAccessible() { inner_->Release(); }

HRESULT STDMETHODCALLTYPE SystemAccessible::QueryInterface(REFIID iid, void **out)
{
    if (!out)
        return E_POINTER;
    // These three are answered with the wrapper itself, so a client that asks again for
    // IAccessible still meets the overrides rather than the system's plain answers.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *out = static_cast<IAccessible *>(this);
        AddRef();
        return S_OK;
    }
    // The window (and the children, where they are the control's own) are
    // the system object's; anything else (marshalling above all) must be
    // asked of this object, not of the one inside, or the other process
    // would get that one instead.
    if (iid == __uuidof(IOleWindow) || (childrenOfItsOwn_ && iid == __uuidof(IEnumVARIANT)))
        return inner_->QueryInterface(iid, out);
    *out = nullptr;
    // An IEnumVARIANT request also ends here when childrenOfItsOwn_ is false, so the system's
    // enumeration is not handed out for children it does not know as the control's own.
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE SystemAccessible::AddRef() { return InterlockedIncrement(&references_); }

// The count starts at 1 for the creator, so the object dies when the creator and each later holder
// have let go. The count is kept in `left` because members cannot be read after the delete.
ULONG STDMETHODCALLTYPE SystemAccessible::Release()
{
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE SystemAccessible::GetTypeInfoCount(UINT *count) { return inner_->GetTypeInfoCount(count); }

HRESULT STDMETHODCALLTYPE SystemAccessible::GetTypeInfo(UINT i, LCID lcid, ITypeInfo **info)
{
    return inner_->GetTypeInfo(i, lcid, info);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID lcid,
                                                          DISPID *ids)
{
    return inner_->GetIDsOfNames(iid, names, count, lcid, ids);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS *params,
                                                   VARIANT *result, EXCEPINFO *exception, UINT *argument)
{
    return inner_->Invoke(id, iid, lcid, flags, params, result, exception, argument);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accParent(IDispatch **parent) { return inner_->get_accParent(parent); }

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accChildCount(long *count) { return inner_->get_accChildCount(count); }

// The child comes back as the system made it, not wrapped: overrides in a derived class do not
// reach into it.
HRESULT STDMETHODCALLTYPE SystemAccessible::get_accChild(VARIANT child, IDispatch **out)
{
    return inner_->get_accChild(child, out);
}

// `child` is passed on untouched, here and in the other properties. An override that answers for
// the control itself can test it with isSelf() and leave other children to this version.
HRESULT STDMETHODCALLTYPE SystemAccessible::get_accName(VARIANT child, BSTR *name)
{
    return inner_->get_accName(child, name);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accValue(VARIANT child, BSTR *value)
{
    return inner_->get_accValue(child, value);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    return inner_->get_accDescription(child, description);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    return inner_->get_accRole(child, role);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accState(VARIANT child, VARIANT *state)
{
    return inner_->get_accState(child, state);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accHelp(VARIANT child, BSTR *help)
{
    return inner_->get_accHelp(child, help);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accHelpTopic(BSTR *file, VARIANT child, long *topic)
{
    return inner_->get_accHelpTopic(file, child, topic);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    return inner_->get_accKeyboardShortcut(child, shortcut);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accFocus(VARIANT *child) { return inner_->get_accFocus(child); }

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accSelection(VARIANT *children)
{
    return inner_->get_accSelection(children);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::get_accDefaultAction(VARIANT child, BSTR *action)
{
    return inner_->get_accDefaultAction(child, action);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::accSelect(long flags, VARIANT child)
{
    return inner_->accSelect(flags, child);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::accLocation(long *left, long *top, long *width, long *height, VARIANT child)
{
    return inner_->accLocation(left, top, width, height, child);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    return inner_->accNavigate(direction, start, end);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::accHitTest(long left, long top, VARIANT *child)
{
    return inner_->accHitTest(left, top, child);
}

HRESULT STDMETHODCALLTYPE SystemAccessible::accDoDefaultAction(VARIANT child)
{
    return inner_->accDoDefaultAction(child);
}

// On success the caller owns the string and frees it with SysFreeString(). `*out` is cleared
// before anything can fail, so an error never leaves a stale pointer behind.
HRESULT textOut(const std::wstring &text, BSTR *out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    const StringLibrary *strings = stringLibrary();
    // Tested before the empty text, so without the library even an empty text gives E_FAIL, not
    // S_FALSE.
    if (!strings)
        return E_FAIL;
    if (text.empty())
        return S_FALSE;
    *out = strings->allocate(text.data(), static_cast<UINT>(text.size()));
    // The length is passed explicitly, so a null character inside the text does not cut it short.
    return *out ? S_OK : E_OUTOFMEMORY;
}

LRESULT answerWrapped(HWND control, WPARAM wParam, LPARAM lParam,
                      const std::function<SystemAccessible *(IAccessible *standard)> &wrap)
{
    // Just the low 32 bits are compared. OBJID_CLIENT is -4, and a 64-bit lParam may carry it as
    // 0x00000000FFFFFFFC or 0xFFFFFFFFFFFFFFFC; both become -4 here.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
        return 0;
    const AccessibilityLibrary *library = accessibilityLibrary();
    IAccessible *standard = nullptr;
    if (!library
        || FAILED(library->createStandardObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void **>(&standard))))
        return 0;
    // `wrap` takes over the reference to `standard` and must return an object, never null, with
    // one reference for this function to release.
    SystemAccessible *wrapped = wrap(standard);
    const LRESULT result = library->resultFromObject(__uuidof(IAccessible), wParam, wrapped);
    // LresultFromObject() keeps what it needs for the client, so the creator's reference ends
    // here, whether or not it succeeded.
    wrapped->Release();
    return result;
}

} // namespace quarvelle::windows
