#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pavelor"));
    window.resize(520, 460);
    window.showMaximized();
    return app.exec();
}
