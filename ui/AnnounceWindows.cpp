// On Windows Qt 6.4's UI Automation bridge passes no notification of an object that appears, so
// Narrator and NVDA would hear none of the program's messages: they are raised as UI Automation
// notifications on the window instead (Windows 10 1709 and later; older systems have none).
#include "ui/AnnounceSystem.h"

#include <QWidget>
#include <ole2.h>
#include <windows.h>

namespace {

// UI Automation's calls as UIAutomationCore.dll exports them; mingw-w64's header lacks the
// notification and does not compile as C++. The element provider is used only as a COM object.
enum { kNotificationKindOther = 4, kNotificationProcessingImportantAll = 0 };
using RaiseNotification = HRESULT(WINAPI*)(IUnknown* provider, int kind, int processing, BSTR text,
                                           BSTR activity);
using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown** provider);
using ClientsListening = BOOL(WINAPI*)();

struct Automation {
    RaiseNotification raise = nullptr;
    HostProvider hostProvider = nullptr;
    ClientsListening listening = nullptr;
};

// Looked up once, on the first message: the program starts without UI Automation's DLL.
const Automation& TheAutomation() {
    static const Automation automation = [] {
        Automation found;
        if (HMODULE core = ::LoadLibraryW(L"UIAutomationCore.dll")) {
            found.raise = reinterpret_cast<RaiseNotification>(
                reinterpret_cast<void*>(::GetProcAddress(core, "UiaRaiseNotificationEvent")));
            found.hostProvider = reinterpret_cast<HostProvider>(
                reinterpret_cast<void*>(::GetProcAddress(core, "UiaHostProviderFromHwnd")));
            found.listening = reinterpret_cast<ClientsListening>(
                reinterpret_cast<void*>(::GetProcAddress(core, "UiaClientsAreListening")));
        }
        return found;
    }();
    return automation;
}

} // namespace

void AnnounceThroughSystem(QWidget* window, const QString& message) {
    const Automation& automation = TheAutomation();
    if (!automation.raise || !automation.hostProvider || !automation.listening ||
        !automation.listening() || !window || !window->isVisible())
        return;
    IUnknown* provider = nullptr;
    const auto handle = reinterpret_cast<HWND>(window->window()->winId());
    if (FAILED(automation.hostProvider(handle, &provider)) || !provider)
        return;
    BSTR text = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(message.utf16()),
                                    static_cast<UINT>(message.size()));
    BSTR activity = ::SysAllocString(L"Vortalis");
    // Every message is said in full, one after the other, none dropped for a later one.
    automation.raise(provider, kNotificationKindOther, kNotificationProcessingImportantAll, text,
                     activity);
    ::SysFreeString(activity);
    ::SysFreeString(text);
    provider->Release();
}
