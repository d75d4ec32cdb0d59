// The desktop application: starts CNexulApp on the command line's farm file
// and runs the event loop until the main window closes.
#include <QApplication>

#include "ui/nexul_app.h"
#include "ui/profile.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QString::fromLatin1(kRegistryKey));
    QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    CNexulApp app(QApplication::arguments());
    if (!app.InitInstance()) return 1;
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
