// The application of a test of a main frame command that opens an input
// sheet: started with an empty profile and a watcher that hands the sheet to
// the test; at the end the frame closes and the application exits.
#pragma once

#include <functional>
#include <memory>

#include "support/ui_support.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"

namespace ui_testing {

class FrameCommandApp {
public:
    FrameCommandApp() : m_app(QStringList{QStringLiteral("farm_emissions")}) {
        m_started = m_app.InitInstance();
    }
    ~FrameCommandApp() {
        if (!m_started) return;
        Frame().close();
        m_app.ExitInstance();
    }
    FrameCommandApp(const FrameCommandApp&) = delete;
    FrameCommandApp& operator=(const FrameCommandApp&) = delete;

    bool Started() const { return m_started; }
    CMainFrame& Frame() { return *m_app.MainFrame(); }

    // Runs `command` of the frame; the first dialog it opens goes to `edit`
    // when it is a `Sheet` and is closed when it is not. True when it was.
    template <typename Sheet>
    bool RunSheetCommand(void (CMainFrame::*command)(), const std::function<void(Sheet&)>& edit) {
        bool seen = false;
        m_watcher.onNextDialog([&](QWidget* dialog) {
            auto* sheet = qobject_cast<Sheet*>(dialog);
            seen = sheet != nullptr;
            if (!sheet) {
                dialog->close();
                return;
            }
            edit(*sheet);
        });
        (Frame().*command)();
        return seen;
    }

private:
    ProfileSandbox m_profile;
    ModalWatcher m_watcher;
    CNexulApp m_app;
    bool m_started = false;
};

}  // namespace ui_testing
