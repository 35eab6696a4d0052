// Vantorplanner - flight planning for home flight-simulator pilots.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow main;
    main.setWindowTitle("Vantorplanner");
    main.show();
    return app.exec();
}
