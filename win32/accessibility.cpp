/*
 * Puts off naming a control until an accessibility client asks for it. The name's pointer waits in
 * a window property while a subclass procedure watches the control's messages. The first
 * WM_GETOBJECT takes the property, sets the name through COM and ends the subclass; if the control
 * is destroyed before that, the same branch clears both away.
 */
#include "win32/accessibility.h"

#include "win32/subclass.h"

#include <initguid.h>
#include <oleacc.h>

namespace win32 {

namespace {

constexpr const wchar_t *subclassKey = L"Felvora.accessibleName";
constexpr const wchar_t *nameKey = L"Felvora.accessibleNameText";

// A function of COM's library, which is loaded only when a screen reader asks.
template <typename Function> Function comFunction(const char *name) {
    HMODULE com = LoadLibraryW(L"ole32.dll");
    if (!com)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(com, name)));
}

bool annotate(HWND control, const wchar_t *name) {
    using Initialize = HRESULT(WINAPI *)(void *, DWORD);
    using Create = HRESULT(WINAPI *)(REFCLSID, IUnknown *, DWORD, REFIID, void **);
    const auto initialize = comFunction<Initialize>("CoInitializeEx");
    const auto create = comFunction<Create>("CoCreateInstance");
    if (!initialize || !create)
        return false;
    // COM stays initialised on the window's thread for the rest of the run.
    initialize(nullptr, COINIT_APARTMENTTHREADED);
    IAccPropServices *services = nullptr;
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      reinterpret_cast<void **>(&services))))
        return false;
    const HRESULT named = services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                                   CHILDID_SELF, PROPID_ACC_NAME, name);
    services->Release();
    return SUCCEEDED(named);
}

LRESULT CALLBACK askedProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT || message == WM_NCDESTROY) {
        // RemovePropW hands the pointer over and deletes the property in one step, as is due
        // before a window is gone, so a name that was set is tried once and a failure is not
        // repeated.
        const auto *name = static_cast<const wchar_t *>(RemovePropW(control, nameKey));
        if (message == WM_GETOBJECT && name)
            annotate(control, name);
        const LRESULT result =
            subclass::callPrevious(subclassKey, control, message, wParam, lParam);
        subclass::remove(control, subclassKey);
        return result;
    }
    return subclass::callPrevious(subclassKey, control, message, wParam, lParam);
}

} // namespace

void nameForScreenReaders(HWND control, const wchar_t *name) {
    // Set before the subclass goes in, so that the procedure finds the name from its first message
    // on; the property holds the pointer, not a copy.
    SetPropW(control, nameKey, const_cast<wchar_t *>(name));
    subclass::install(control, askedProcedure, subclassKey);
}

} // namespace win32
