// Writes the seed corpus of every fuzz target into <folder>/<target>/seed-<n>.
#include "seed_writer.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

// A function-local static, built on first call, so the FUZZ_SEEDS registrations that run during
// static initialisation find the list ready whatever order the files initialise in.
std::vector<SeedWriter>& SeedWriters() {
    static std::vector<SeedWriter> writers;
    return writers;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Each writer fills a fresh sink, and its seeds go to <folder>/<target>/seed-0, seed-1 and so
    // on.
    for (const SeedWriter& writer : SeedWriters()) {
        SeedSink sink;
        writer.write(sink);
        const QString target = folder + "/" + QString::fromStdString(writer.target);
        QDir().mkpath(target);
        for (size_t n = 0; n < sink.Seeds().size(); ++n) {
            QFile file(target + "/seed-" + QString::number(n));
            const QByteArray& bytes = sink.Seeds()[n];
            // A failed open or short write ends the run with status 1, leaving the files already
            // written.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
