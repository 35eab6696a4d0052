// Vantorplanner - flight planning for home flight-simulator pilots.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <string>

#include "app/program_wiring.h"
#include "core/ui/splash_window.h"
#include "mainwindow/ui/main_window.h"
#include "platform/file_chooser.h"
#include "platform/program_end.h"
#include "platform/system_beep.h"
#include "platform/ui/font_answers.h"
#include "platform/ui/qt_beep.h"
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_message_service.h"
#include "platform/ui/termination_request.h"

namespace {

// The command line as one text, as the program receives it on Windows.
std::string CommandLineText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // A request to end that comes during the start waits for the event loop.
    vp::CatchTerminationRequests();
    QApplication app(argc, argv);
    vp::InstallFontAnswers();
    vp::QtMessageService messages;
    vp::SetMessageService(&messages);
    vp::InstallQtBeep();
    constexpr int kFatalExitCode = 1;
    vp::SetProgramEndHandler([] { QCoreApplication::exit(kFatalExitCode); });

    vp::Main mainWindow(CommandLineText(argc, argv));
    // File choices go through the system's file dialogs.
    vp::QtFileChooser fileChooser(&mainWindow);
    vp::SetFileChooser(&fileChooser);
    vp::ProgramWiring wiring(mainWindow);
    vp::FStartup splash;
    // The about box and the scan progress window show the start picture.
    mainWindow.SetStartPicture(splash.StartupPicture());
    // A request to end while the message of a fatal start or a start's warning shows ends it
    // at once: the start has written nothing and ends as soon as the message goes. One that
    // comes while the start waits for the pilot otherwise (a question) is kept for the end of
    // the start.
    bool requestedDuringStart = false;
    {
        QObject start;
        vp::OnTerminationRequest(start, [&requestedDuringStart] {
            if (vp::EndMessageShowing())
                vp::RequestProgramEnd();
            else
                requestedDuringStart = true;
        });
        splash.Load([&] { mainWindow.FormLoad(); });
    }
    // A fatal start ends before the event loop runs.
    if (vp::ProgramEndRequested()) return kFatalExitCode;
    vp::OnTerminationRequest(mainWindow, [&mainWindow] { mainWindow.EndOnSystemRequest(); });
    if (requestedDuringStart)
        QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.EndOnSystemRequest(); });
    int code = app.exec();
    vp::SetSystemBeepHandler(nullptr);
    vp::SetMessageService(nullptr);
    vp::SetFileChooser(nullptr);
    return code;
}
