// Quorvane start-up: the application object, the program folder and the main window frame.
#include <QApplication>
#include <QMainWindow>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt sets the locale from the environment; numbers are always written with ".".
    std::setlocale(LC_NUMERIC, "C");

    QMainWindow mainWindow;
    mainWindow.setWindowTitle("Quorvane");
    mainWindow.resize(1200, 800);
    mainWindow.show();
    return app.exec();
}
