/*
 * Presents a control to MSAA as a container of numbered rows, wrapped around the object the system
 * makes for it. answerAccessibleRows gives answerWrapped a factory for RowsObject; a reader then
 * calls that object with a child number, which row() turns into an entry, and the answer leaves
 * through textOut or numberOut. Questions about the control itself go mostly to inner_, though its
 * name and role come from the callback. The rows are fetched anew whenever a method needs them, so
 * a number that was valid a moment ago is checked again.
 */
#include "accessible_rows.h"

#include "system_accessible.h"

namespace quarvelle::windows {

namespace {

HRESULT numberOut(long number, VARIANT *out)
{
    if (!out)
        return E_INVALIDARG;
    out->vt = VT_I4;
    out->lVal = number;
    return S_OK;
}

// The control's own object from the system, its rows as simple elements
// numbered 1 … n. It gives no IEnumVARIANT, so that readers count the rows
// by get_accChildCount rather than the system object's (none).
class RowsObject final : public SystemAccessible {
public:
    RowsObject(HWND control, IAccessible *inner, std::function<AccessibleRows()> rows)
        : SystemAccessible(inner, false)
        , control_(control)
        , rows_(std::move(rows))
    {
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override
    {
        if (!count)
            return E_INVALIDARG;
        *count = static_cast<long>(rows_().rows.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        // The temporary from rows_() lives until the end of this statement, long enough because
        // the pointer is merely tested for null. CHILDID_SELF is 0 and so counts as no row here.
        return row(child, rows_()) ? S_FALSE : E_INVALIDARG; // simple elements: no object of their own
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        // Kept in a local because r below points into it; a row taken from a temporary would
        // dangle by the time its name is read.
        const AccessibleRows rows = rows_();
        if (isSelf(child))
            return textOut(rows.name, name);
        const AccessibleRow *r = row(child, rows);
        return r ? textOut(r->name, name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        if (isSelf(child))
            return inner_->get_accValue(child, value);
        const AccessibleRows rows = rows_();
        const AccessibleRow *r = row(child, rows);
        return r ? textOut(r->value, value) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        if (isSelf(child))
            return inner_->get_accDescription(child, description);
        // An existing row is answered with an empty text, a number outside the rows with an error.
        return row(child, rows_()) ? textOut({}, description) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        const AccessibleRows rows = rows_();
        if (isSelf(child))
            return numberOut(rows.role, role);
        const AccessibleRow *r = row(child, rows);
        return r ? numberOut(r->role, role) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        if (isSelf(child))
            return inner_->get_accState(child, state);
        if (!row(child, rows_()))
            return E_INVALIDARG;
        // A row is hidden with its control.
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT own{};
        // The control's state counts only if the call succeeded and gave a VT_I4; otherwise the
        // row is reported as visible.
        const bool hidden =
            SUCCEEDED(inner_->get_accState(self, &own)) && own.vt == VT_I4 && (own.lVal & STATE_SYSTEM_INVISIBLE);
        return numberOut(STATE_SYSTEM_READONLY | (hidden ? STATE_SYSTEM_INVISIBLE : 0), state);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height, VARIANT child) override
    {
        if (isSelf(child))
            return inner_->accLocation(left, top, width, height, child);
        const AccessibleRows rows = rows_();
        const AccessibleRow *r = row(child, rows);
        if (!r)
            return E_INVALIDARG;
        if (!left || !top || !width || !height)
            return E_INVALIDARG;
        // The box is in client coordinates while MSAA expects screen coordinates, so the corner is
        // converted. Width and height are differences and need no conversion.
        POINT corner{r->box.left, r->box.top};
        ClientToScreen(control_, &corner);
        *left = corner.x;
        *top = corner.y;
        *width = r->box.right - r->box.left;
        *height = r->box.bottom - r->box.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override
    {
        if (!end)
            return E_INVALIDARG;
        const long count = static_cast<long>(rows_().rows.size());
        // Stays 0 for a direction or start not handled below, and 0 lies outside 1 … count, so
        // those cases end as "nothing there". With three rows, NEXT from 3 gives 4 and PREVIOUS
        // from 1 gives 0, both refused the same way; an empty list has no first or last child
        // either.
        long to = 0;
        if (isSelf(start) && (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD))
            to = count == 0 ? 0 : direction == NAVDIR_FIRSTCHILD ? 1 : count;
        else if (isSelf(start))
            return inner_->accNavigate(direction, start, end);
        else if (start.vt == VT_I4 && (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN))
            to = start.lVal + 1;
        else if (start.vt == VT_I4 && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP))
            to = start.lVal - 1;
        if (to < 1 || to > count) {
            end->vt = VT_EMPTY;
            return S_FALSE;
        }
        return numberOut(to, end);
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return isSelf(child) ? inner_->get_accHelp(child, help) : textOut({}, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT, long *topic) override
    {
        // Both outputs are optional, so each is cleared only where the caller passed a place for
        // it.
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR *shortcut) override
    {
        return textOut({}, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override
    {
        if (!children)
            return E_INVALIDARG;
        children->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR *action) override { return textOut({}, action); }
    // Agrees with get_accState, which reports rows as read-only and not as selectable, and with
    // get_accSelection, which reports none selected.
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT *child) override
    {
        if (!child)
            return E_INVALIDARG;
        POINT at{left, top};
        // The point comes in screen coordinates and the boxes are in client ones. PtInRect leaves
        // out the right and bottom edges, so of two rows that touch, the shared edge belongs to
        // the later one. A point outside the rows is left to the system's object.
        ScreenToClient(control_, &at);
        const AccessibleRows rows = rows_();
        for (std::size_t i = 0; i < rows.rows.size(); ++i)
            if (PtInRect(&rows.rows[i].box, at))
                return numberOut(static_cast<long>(i + 1), child);
        return inner_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }

private:
    static const AccessibleRow *row(const VARIANT &child, const AccessibleRows &rows)
    {
        // With three rows, 1 gives index 0 and 3 gives index 2, while 0 and 4 give null. The
        // pointer is good only as long as the caller's rows are.
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > static_cast<long>(rows.rows.size()))
            return nullptr;
        return &rows.rows[static_cast<std::size_t>(child.lVal - 1)];
    }

    HWND control_;
    // A reader can hold this object by its reference count after the message that made it, so
    // whatever the callback captures has to live as long.
    std::function<AccessibleRows()> rows_;
};

} // namespace

LRESULT answerAccessibleRows(HWND control, WPARAM wParam, LPARAM lParam, std::function<AccessibleRows()> rows)
{
    // The factory takes rows by reference and moves from it, so it is good for one call, made
    // before this function returns.
    return answerWrapped(control, wParam, lParam, [control, &rows](IAccessible *standard) {
        return new RowsObject(control, standard, std::move(rows));
    });
}

void accessibleRowsChanged(HWND control) { NotifyWinEvent(EVENT_OBJECT_REORDER, control, OBJID_CLIENT, CHILDID_SELF); }

} // namespace quarvelle::windows
