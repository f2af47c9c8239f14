// Makes the generated shop file (or finds the one made before) and prints its path:
//   build/bench/sale/bench_shop [busy|small]
#include "busyshop.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool small = argc > 1 && QByteArray(argv[1]) == "small";
    const BusyShop shop = small ? BusyShop::small() : BusyShop::busy();
    const QString folder = qEnvironmentVariableIsEmpty("KORVANE_BENCH_SHOP")
                               ? QStringLiteral(KORVANE_BENCH_SHOPS)
                               : qEnvironmentVariable("KORVANE_BENCH_SHOP");
    std::printf("%s\n", qPrintable(shop.ensureFile(folder)));
    return 0;
}
