// The baseline of the start-up benchmark: the least a Qt 6 program does to put a window of the
// main window's size on the screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare Qt window");
    window.setFixedSize(363, 277);
    window.show();
    return application.exec();
}
