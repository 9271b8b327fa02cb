// The image library's decoders run over bytes in memory, their reports collected and judged.
#include "platform/imaging/picture_decoder.h"

#include <Magick++.h>

#include <algorithm>
#include <cstring>

namespace {

struct ImageInfoDeleter {
    void operator()(MagickCore::ImageInfo* info) const { MagickCore::DestroyImageInfo(info); }
};
struct ExceptionDeleter {
    void operator()(MagickCore::ExceptionInfo* e) const { MagickCore::DestroyExceptionInfo(e); }
};

bool Contains(const char* text, const char* part) {
    return text != nullptr && std::strstr(text, part) != nullptr;
}

// The worst verdict of a set of reports: the one given, and each one it lists.
DecoderVerdict WorstOf(MagickCore::ExceptionInfo* reports, PictureKind kind) {
    DecoderVerdict worst = VerdictOfReport(int(reports->severity), reports->reason, kind);
    auto* list = static_cast<MagickCore::LinkedListInfo*>(reports->exceptions);
    if (list == nullptr) return worst;
    MagickCore::ResetLinkedListIterator(list);
    while (const auto* report =
               static_cast<const MagickCore::ExceptionInfo*>(GetNextValueInLinkedList(list)))
        worst = std::max(worst, VerdictOfReport(int(report->severity), report->reason, kind));
    return worst;
}

}  // namespace

void DecodedPictureDeleter::operator()(MagickCore::_Image* image) const {
    MagickCore::DestroyImageList(image);
}

DecoderVerdict VerdictOfReport(int severity, const char* reason, PictureKind kind) {
    using namespace MagickCore;
    if (severity >= ErrorException) {
        const int type = severity >= FatalErrorException ? severity - 300 : severity;
        if (type == ResourceLimitError) return DecoderVerdict::TooLarge;
        // The library's width and height limits, as the pixel cache and the PNG decoder say
        // them.
        if (Contains(reason, "exceeds limit") || Contains(reason, "exceeds user limit"))
            return DecoderVerdict::TooLarge;
        if (type == MissingDelegateError || type == PolicyError) return DecoderVerdict::UnknownKind;
        return DecoderVerdict::Damaged;
    }
    if (severity != CorruptImageWarning) return DecoderVerdict::Fine;
    // Bytes between two segments of a JPEG file are skipped over: no pixel is lost.
    if (Contains(reason, "extraneous bytes")) return DecoderVerdict::Fine;
    // The JPEG decoder also warns of header oddities it reads past (an unknown JFIF revision, a
    // thumbnail of the wrong size); its reports of lost data say so.
    if (kind == PictureKind::Jpeg)
        return Contains(reason, "Corrupt JPEG data") || Contains(reason, "Premature end")
                   ? DecoderVerdict::Damaged
                   : DecoderVerdict::Fine;
    return DecoderVerdict::Damaged;
}

DecoderRun RunPictureDecoder(const uint8_t* bytes, size_t size, PictureKind kind, bool headerOnly) {
    DecoderRun run;
    std::unique_ptr<MagickCore::ImageInfo, ImageInfoDeleter> info(MagickCore::AcquireImageInfo());
    std::unique_ptr<MagickCore::ExceptionInfo, ExceptionDeleter> reports(
        MagickCore::AcquireExceptionInfo());
    if (!info || !reports) {
        run.verdict = DecoderVerdict::TooLarge;
        return run;
    }
    MagickCore::CopyMagickString(info->magick, PictureKindCoder(kind), MaxTextExtent);
    if (kind != PictureKind::PhotoCd) {
        // The first picture of the file only (the merged picture of a layered PSD); a PhotoCD
        // file takes the range to choose among its resolutions instead.
        info->scene = 0;
        info->number_scenes = 1;
    }
    run.picture.reset(headerOnly ? MagickCore::PingBlob(info.get(), bytes, size, reports.get())
                                 : MagickCore::BlobToImage(info.get(), bytes, size, reports.get()));
    run.verdict = WorstOf(reports.get(), kind);
#if MagickLibVersion < 0x700
    // Version 6 decoders leave part of their reports on the picture itself.
    if (run.picture) run.verdict = std::max(run.verdict, WorstOf(&run.picture->exception, kind));
#endif
    return run;
}
