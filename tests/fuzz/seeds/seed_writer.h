// The seed corpus of each fuzz target: a function per target that adds its seeds, registered
// by the target's name with FUZZ_SEEDS. make_fuzz_seeds writes them all to <folder>/<target>/.
#pragma once

#include <QByteArray>

#include <QString>
#include <functional>
#include <string>
#include <vector>

class SeedSink {
  public:
    void Add(const QByteArray& bytes) { seeds_.push_back(bytes); }
    const std::vector<QByteArray>& Seeds() const { return seeds_; }

  private:
    std::vector<QByteArray> seeds_;
};

struct SeedWriter {
    std::string target;
    void (*write)(SeedSink&);
};

std::vector<SeedWriter>& SeedWriters();

struct SeedRegistration {
    SeedRegistration(const char* target, void (*write)(SeedSink&)) {
        SeedWriters().push_back({target, write});
    }
};

#define FUZZ_SEEDS(target)                                                             \
    static void Seeds_##target(SeedSink& seeds);                                       \
    static const SeedRegistration seedRegistration_##target(#target, &Seeds_##target); \
    static void Seeds_##target(SeedSink& seeds)
