#include "view/app/pavelor_app.h"

int main(int argc, char* argv[]) {
    CPavelorApp app(argc, argv);
    if (!app.InitInstance()) return 1;
    return app.exec();
}
