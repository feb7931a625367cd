/*
 * Lets a control give its own name, description and role to screen readers while its standard
 * accessible object answers the rest. answerAccessibleObject puts the wrapper round that object,
 * and the wrapper calls texts_ anew at each query, so it keeps no copy to go stale. After a
 * change, accessibleTextsChanged tells listeners to ask again.
 */
#include "accessible_control.h"

#include "system_accessible.h"

namespace quarvelle::windows {

namespace {

// The system's object for the control, everything passed through but the
// texts and the role of the control itself.
class AccessibleControl final : public SystemAccessible {
public:
    AccessibleControl(IAccessible *inner, std::function<AccessibleTexts()> texts)
        : SystemAccessible(inner, true)
        , texts_(std::move(texts))
    {
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        if (!isSelf(child))
            return inner_->get_accName(child, name);
        const AccessibleTexts texts = texts_();
        // An empty name means the control has none of its own, and the standard one is used; an
        // empty description gets no such fallback.
        return texts.name.empty() ? inner_->get_accName(child, name) : textOut(texts.name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        if (!isSelf(child))
            return inner_->get_accDescription(child, description);
        return textOut(texts_().description, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        // Zero stands both for a child and for a control without a role of its own; either way the
        // standard object answers.
        const long own = isSelf(child) ? texts_().role : 0;
        if (own == 0)
            return inner_->get_accRole(child, role);
        if (!role)
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = own;
        return S_OK;
    }

private:
    std::function<AccessibleTexts()> texts_;
};

} // namespace

LRESULT answerAccessibleObject(HWND control, WPARAM wParam, LPARAM lParam, std::function<AccessibleTexts()> texts)
{
    // The lambda borrows texts and moves it out, so it must run during this call and no more than
    // once.
    return answerWrapped(control, wParam, lParam,
                         [&texts](IAccessible *standard) { return new AccessibleControl(standard, std::move(texts)); });
}

void accessibleTextsChanged(HWND control)
{
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace quarvelle::windows
