#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarvelo");
    QMainWindow window;
    window.setWindowTitle("Quarvelo 1.0");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
