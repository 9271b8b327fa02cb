// The bytes an object's Serialize writes to a storing archive.
#pragma once

#include "platform/archive.h"

#include <cstdint>
#include <vector>

template <typename Serializable>
std::vector<uint8_t> Stored(Serializable& object) {
    MemorySink sink;
    {
        CArchive archive(sink);
        object.Serialize(archive);
        archive.Flush();
    }
    return sink.Bytes();
}
