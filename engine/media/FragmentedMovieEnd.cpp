#include "engine/media/FragmentedMovieEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/media/MovieBoxReader.h"
#include "engine/support/storage/FileDescriptor.h"
#include "engine/support/storage/Files.h"

namespace zividadaz::media {
namespace {

using Bytes = std::vector<unsigned char>;

// Flags of "tfhd" and "trun".
constexpr std::uint32_t kBaseDataOffset = 0x1;
constexpr std::uint32_t kSampleDescriptionIndex = 0x2;
constexpr std::uint32_t kDefaultDuration = 0x8;
constexpr std::uint32_t kDefaultSize = 0x10;
constexpr std::uint32_t kDefaultFlags = 0x20;
constexpr std::uint32_t kBaseIsMoof = 0x20000;
constexpr std::uint32_t kRunDataOffset = 0x1;
constexpr std::uint32_t kRunFirstSampleFlags = 0x4;
constexpr std::uint32_t kRunDuration = 0x100;
constexpr std::uint32_t kRunSize = 0x200;
constexpr std::uint32_t kRunFlags = 0x400;
constexpr std::uint32_t kRunCompositionOffset = 0x800;
// A fragment's header is a few kilobytes; anything near this is no header of ours.
constexpr std::uint64_t kLargestHeaderBytes = 64 << 20;

// A box inside a buffer: where it starts, its header's and its whole length.
struct InnerBox {
  std::string_view type;
  std::size_t at = 0;
  std::size_t header = 8;
  std::size_t size = 0;
};

// The boxes in bytes[from, to); stops at one that does not fit.
std::vector<InnerBox> boxesIn(const Bytes& bytes, std::size_t from, std::size_t to) {
  std::vector<InnerBox> boxes;
  while (from + 8 <= to) {
    InnerBox box;
    box.at = from;
    box.type = std::string_view(reinterpret_cast<const char*>(bytes.data() + from + 4), 4);
    std::uint64_t size = bigEndian(bytes.data() + from, 4);
    if (size == 1) {
      if (from + 16 > to) break;
      size = bigEndian(bytes.data() + from + 8, 8);
      box.header = 16;
    } else if (size == 0) {
      size = to - from;
    }
    if (size < box.header || size > to - from) break;
    box.size = static_cast<std::size_t>(size);
    boxes.push_back(box);
    from += box.size;
  }
  return boxes;
}

std::vector<InnerBox> childrenOf(const Bytes& bytes, const InnerBox& box) {
  return boxesIn(bytes, box.at + box.header, box.at + box.size);
}

// The full box's version and flags, and where its fields begin.
struct FullBox {
  std::uint8_t version = 0;
  std::uint32_t flags = 0;
  std::size_t fields = 0;
};

std::optional<FullBox> fullBox(const Bytes& bytes, const InnerBox& box, std::size_t fieldBytes) {
  if (box.size < box.header + 4 + fieldBytes) return std::nullopt;
  const std::size_t at = box.at + box.header;
  return FullBox{bytes[at], static_cast<std::uint32_t>(bigEndian(bytes.data() + at + 1, 3)), at + 4};
}

std::uint32_t number32(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bigEndian(bytes.data() + at, 4));
}

void putNumber32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 3; i >= 0; --i, value >>= 8) bytes[at + static_cast<std::size_t>(i)] = value & 0xff;
}

struct TrackTiming {
  std::uint32_t timescale = 0;
  std::uint32_t defaultDuration = 0;
  std::uint32_t defaultSize = 0;
  bool picture = false;  // a video track ("vide" handler)
  // The decoding time of its next sample, in its timescale.
  std::uint64_t nextDecodeTime = 0;
};

// Each track's timescale and defaults from the "moov"; empty when a track is not described.
std::map<std::uint32_t, TrackTiming> trackTimings(const Bytes& moov) {
  std::map<std::uint32_t, TrackTiming> tracks;
  const std::vector<InnerBox> top = boxesIn(moov, 0, moov.size());
  if (top.empty()) return {};
  const auto childNamed = [&](const InnerBox& box, std::string_view type) -> std::optional<InnerBox> {
    for (const InnerBox& child : childrenOf(moov, box)) {
      if (child.type == type) return child;
    }
    return std::nullopt;
  };
  for (const InnerBox& box : childrenOf(moov, top.front())) {
    if (box.type == "trak") {
      const std::optional<InnerBox> tkhd = childNamed(box, "tkhd");
      const std::optional<InnerBox> mdia = childNamed(box, "mdia");
      const std::optional<InnerBox> mdhd = mdia ? childNamed(*mdia, "mdhd") : std::nullopt;
      const std::optional<InnerBox> hdlr = mdia ? childNamed(*mdia, "hdlr") : std::nullopt;
      const std::optional<FullBox> header = tkhd ? fullBox(moov, *tkhd, 20) : std::nullopt;
      const std::optional<FullBox> media = mdhd ? fullBox(moov, *mdhd, 20) : std::nullopt;
      const std::optional<FullBox> handler = hdlr ? fullBox(moov, *hdlr, 8) : std::nullopt;
      if (!header || !media) return {};
      const std::uint32_t id = number32(moov, header->fields + (header->version == 1 ? 16 : 8));
      tracks[id].timescale = number32(moov, media->fields + (media->version == 1 ? 16 : 8));
      tracks[id].picture =
          handler && std::string_view(reinterpret_cast<const char*>(moov.data() + handler->fields + 4), 4) == "vide";
    } else if (box.type == "mvex") {
      for (const InnerBox& trex : childrenOf(moov, box)) {
        const std::optional<FullBox> fields = trex.type == "trex" ? fullBox(moov, trex, 20) : std::nullopt;
        if (!fields) continue;
        TrackTiming& track = tracks[number32(moov, fields->fields)];
        track.defaultDuration = number32(moov, fields->fields + 8);
        track.defaultSize = number32(moov, fields->fields + 12);
      }
    }
  }
  for (const auto& [id, track] : tracks) {
    if (track.timescale == 0) return {};
  }
  return tracks;
}

// One "trun" of a fragment, with how many of its samples stay.
struct Run {
  std::size_t at = 0;     // of the box, in the "moof"
  std::size_t countAt = 0;
  std::size_t entriesAt = 0;
  std::size_t entryBytes = 0;
  std::optional<std::size_t> dataOffsetAt;
  std::uint32_t count = 0;
  std::uint32_t kept = 0;
  // The end of the kept samples' data, from the base.
  std::uint64_t keptDataEnd = 0;
};

struct TrackFragment {
  std::size_t at = 0;  // of the "traf"
  bool baseIsMoof = false;
  std::vector<Run> runs;
};

// A fragment's runs against `seconds`; nullopt when the "moof" cannot be read as ours. Moves each
// track's next decoding time on past the fragment.
std::optional<std::vector<TrackFragment>> readFragment(const Bytes& moof, std::map<std::uint32_t, TrackTiming>& tracks,
                                                       double seconds) {
  std::vector<TrackFragment> fragments;
  const std::vector<InnerBox> top = boxesIn(moof, 0, moof.size());
  // Sizes are rewritten in their 32-bit form only.
  if (top.size() != 1 || top.front().type != "moof" || top.front().header != 8) return std::nullopt;
  bool firstTrack = true;
  for (const InnerBox& traf : childrenOf(moof, top.front())) {
    if (traf.type != "traf") continue;
    if (traf.header != 8) return std::nullopt;
    TrackFragment fragment;
    fragment.at = traf.at;
    TrackTiming* track = nullptr;
    std::uint32_t defaultDuration = 0;
    std::uint32_t defaultSize = 0;
    for (const InnerBox& box : childrenOf(moof, traf)) {
      if (box.type == "tfhd") {
        const std::optional<FullBox> tfhd = fullBox(moof, box, 4);
        if (!tfhd) return std::nullopt;
        const auto found = tracks.find(number32(moof, tfhd->fields));
        if (found == tracks.end()) return std::nullopt;
        track = &found->second;
        defaultDuration = track->defaultDuration;
        defaultSize = track->defaultSize;
        std::size_t at = tfhd->fields + 4;
        if ((tfhd->flags & kBaseDataOffset) != 0) at += 8;
        if ((tfhd->flags & kSampleDescriptionIndex) != 0) at += 4;
        if (at + 8 > box.at + box.size) return std::nullopt;
        if ((tfhd->flags & kDefaultDuration) != 0) defaultDuration = number32(moof, at), at += 4;
        if ((tfhd->flags & kDefaultSize) != 0) defaultSize = number32(moof, at), at += 4;
        if ((tfhd->flags & kDefaultFlags) != 0) at += 4;
        // Without a base of its own, the first track's data is counted from the "moof".
        fragment.baseIsMoof = (tfhd->flags & kBaseIsMoof) != 0 ||
                              ((tfhd->flags & kBaseDataOffset) == 0 && firstTrack);
      } else if (box.type == "tfdt" && track != nullptr) {
        const std::optional<FullBox> tfdt = fullBox(moof, box, 4);
        if (!tfdt) return std::nullopt;
        if (tfdt->version == 1) {
          if (box.size < box.header + 12) return std::nullopt;
          track->nextDecodeTime = bigEndian(moof.data() + tfdt->fields, 8);
        } else {
          track->nextDecodeTime = number32(moof, tfdt->fields);
        }
      } else if (box.type == "trun" && track != nullptr) {
        const std::optional<FullBox> trun = fullBox(moof, box, 4);
        if (!trun || box.header != 8) return std::nullopt;
        Run run;
        run.at = box.at;
        run.countAt = trun->fields;
        run.count = number32(moof, run.countAt);
        std::size_t at = run.countAt + 4;
        if ((trun->flags & kRunDataOffset) != 0) run.dataOffsetAt = at, at += 4;
        if ((trun->flags & kRunFirstSampleFlags) != 0) at += 4;
        run.entriesAt = at;
        for (const std::uint32_t field : {kRunDuration, kRunSize, kRunFlags, kRunCompositionOffset}) {
          if ((trun->flags & field) != 0) run.entryBytes += 4;
        }
        if (run.entriesAt + run.entryBytes * run.count > box.at + box.size) return std::nullopt;
        std::uint64_t dataEnd = run.dataOffsetAt ? static_cast<std::int32_t>(number32(moof, *run.dataOffsetAt)) : 0;
        bool keeping = true;
        for (std::uint32_t sample = 0; sample < run.count; ++sample) {
          std::size_t entry = run.entriesAt + sample * run.entryBytes;
          std::uint32_t duration = defaultDuration;
          std::uint32_t size = defaultSize;
          if ((trun->flags & kRunDuration) != 0) duration = number32(moof, entry), entry += 4;
          if ((trun->flags & kRunSize) != 0) size = number32(moof, entry);
          const double middle = (static_cast<double>(track->nextDecodeTime) + duration / 2.0) / track->timescale;
          keeping = keeping && middle <= seconds;
          track->nextDecodeTime += duration;
          dataEnd += size;
          if (keeping) {
            run.kept = sample + 1;
            run.keptDataEnd = dataEnd;
          }
        }
        if (run.kept == 0 && run.dataOffsetAt) run.keptDataEnd = static_cast<std::int32_t>(number32(moof, *run.dataOffsetAt));
        fragment.runs.push_back(run);
      }
    }
    firstTrack = false;
    fragments.push_back(std::move(fragment));
  }
  return fragments;
}

// The fragment's header without the runs' cut samples: sizes, counts and data offsets (moved by
// what the header lost, as its data moves up with it) rewritten.
Bytes shortenedHeader(const Bytes& moof, const std::vector<TrackFragment>& fragments, std::uint32_t& removedBytes) {
  Bytes patched = moof;
  // Byte ranges of cut entries, in the original's places.
  std::vector<std::pair<std::size_t, std::size_t>> removed;
  removedBytes = 0;
  for (const TrackFragment& fragment : fragments) {
    std::uint32_t fromTrack = 0;
    for (const Run& run : fragment.runs) {
      putNumber32(patched, run.countAt, run.kept);
      // Samples of one size and length have no entries of their own.
      const auto cut = static_cast<std::uint32_t>((run.count - run.kept) * run.entryBytes);
      if (cut == 0) continue;
      removed.emplace_back(run.entriesAt + run.kept * run.entryBytes, cut);
      putNumber32(patched, run.at, number32(moof, run.at) - cut);
      fromTrack += cut;
    }
    putNumber32(patched, fragment.at, number32(moof, fragment.at) - fromTrack);
    removedBytes += fromTrack;
  }
  putNumber32(patched, 0, number32(moof, 0) - removedBytes);
  for (const TrackFragment& fragment : fragments) {
    for (const Run& run : fragment.runs) {
      if (run.dataOffsetAt) putNumber32(patched, *run.dataOffsetAt, number32(moof, *run.dataOffsetAt) - removedBytes);
    }
  }
  Bytes shortened;
  shortened.reserve(patched.size() - removedBytes);
  std::size_t from = 0;
  for (const auto& [at, count] : removed) {
    shortened.insert(shortened.end(), patched.begin() + static_cast<std::ptrdiff_t>(from),
                     patched.begin() + static_cast<std::ptrdiff_t>(at));
    from = at + count;
  }
  shortened.insert(shortened.end(), patched.begin() + static_cast<std::ptrdiff_t>(from), patched.end());
  return shortened;
}

void writeAt(int fd, const unsigned char* bytes, std::size_t count, std::uint64_t at,
             const std::filesystem::path& file) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t wrote = ::pwrite(fd, bytes + done, count - done, static_cast<off_t>(at + done));
    if (wrote < 0) {
      if (errno == EINTR) continue;
      throwFileError("Unable to cut", file, errno);
    }
    done += static_cast<std::size_t>(wrote);
  }
}

void cutAt(int fd, std::uint64_t length, const std::filesystem::path& file) {
  if (::ftruncate(fd, static_cast<off_t>(length)) != 0 || ::fsync(fd) != 0) throwFileError("Unable to cut", file, errno);
}

// Walks the whole top-level boxes of a movie, taking each track's timing from its "moov" on the
// way, and stops at each fragment's "moof".
class FragmentWalk {
 public:
  explicit FragmentWalk(MovieBoxReader& reader) noexcept : reader_(reader) {}

  // Whether the file begins as a QuickTime/MP4 file does.
  bool isMovie() {
    MovieBoxHeader box;
    return reader_.read(0, box) && box.type == "ftyp";
  }
  // The next "moof": where it starts and its header (whose type is valid until the next read);
  // false at the end of the whole boxes.
  bool nextFragment(std::uint64_t& at, MovieBoxHeader& moof) {
    MovieBoxHeader box;
    while (reader_.read(position_, box) && box.whole) {
      at = position_;
      position_ += box.size;
      if (box.type == "moof") {
        moof = box;
        return true;
      }
      if (box.type == "moov" && box.size <= kLargestHeaderBytes) tracks_ = trackTimings(reader_.bytes(at, box.size));
    }
    return false;
  }
  // Where the box after the last one found starts.
  std::uint64_t position() const noexcept { return position_; }
  void skip(std::uint64_t bytes) noexcept { position_ += bytes; }
  // The tracks the "moov" described (empty before it or when it cannot be read as ours).
  std::map<std::uint32_t, TrackTiming>& tracks() noexcept { return tracks_; }

 private:
  MovieBoxReader& reader_;
  std::uint64_t position_ = 0;
  std::map<std::uint32_t, TrackTiming> tracks_;
};

int openMovie(const std::filesystem::path& file, int flags) {
  const int fd = ::open(file.c_str(), flags | O_CLOEXEC);
  if (fd < 0) throwFileError("Unable to open", file, errno);
  return fd;
}

}  // namespace

FragmentedMovieEnd endFragmentedMovieAt(const std::filesystem::path& file, double seconds) {
  const FileDescriptor fd(openMovie(file, O_RDWR));
  const std::uint64_t fileSize = movieFileSize(fd.get(), file);

  FragmentedMovieEnd end;
  end.keptBytes = fileSize;
  MovieBoxReader reader(fd.get(), fileSize, file);
  FragmentWalk walk(reader);
  if (!walk.isMovie()) return end;

  std::uint64_t boxAt = 0;
  MovieBoxHeader header;
  while (walk.nextFragment(boxAt, header)) {
    if (walk.tracks().empty() || header.size > kLargestHeaderBytes) return end;
    const Bytes moof = reader.bytes(boxAt, header.size);
    const std::uint64_t mdatAt = walk.position();
    MovieBoxHeader box;
    if (!reader.read(mdatAt, box) || !box.whole || box.type != "mdat") return end;
    const MovieBoxHeader mdat = box;
    walk.skip(mdat.size);
    const std::uint64_t at = walk.position();
    const std::optional<std::vector<TrackFragment>> fragments = readFragment(moof, walk.tracks(), seconds);
    if (!fragments) return end;

    std::uint64_t samples = 0;
    std::uint64_t kept = 0;
    bool placeable = true;
    for (const TrackFragment& fragment : *fragments) {
      for (const Run& run : fragment.runs) {
        samples += run.count;
        kept += run.kept;
        placeable = placeable && fragment.baseIsMoof && run.dataOffsetAt.has_value();
      }
    }
    if (kept == samples) {
      end.keptSamples += kept;
      continue;
    }
    // The cut falls in this fragment: everything after it goes.
    std::uint64_t length = boxAt;
    if (kept > 0 && !placeable) {
      // Whole, rather than moved where its data cannot be followed.
      length = at;
      kept = samples;
    } else if (kept > 0) {
      std::uint32_t removed = 0;
      const Bytes header = shortenedHeader(moof, *fragments, removed);
      // The kept samples' data, from the start of the "mdat"'s payload.
      const std::uint64_t payloadAt = mdatAt + mdat.headerBytes;
      std::uint64_t keptPayload = 0;
      for (const TrackFragment& fragment : *fragments) {
        for (const Run& run : fragment.runs) {
          const std::uint64_t runEnd = boxAt + run.keptDataEnd;
          if (run.kept > 0 && runEnd > payloadAt) keptPayload = std::max(keptPayload, runEnd - payloadAt);
        }
      }
      keptPayload = std::min(keptPayload, mdat.size - mdat.headerBytes);
      // The data moves up by what the header lost, front first, so nothing is read after it
      // was overwritten; then the new sizes go in front of it.
      const std::uint64_t newPayloadAt = payloadAt - removed;
      Bytes chunk(std::min<std::uint64_t>(keptPayload, 1 << 20));
      for (std::uint64_t done = 0; done < keptPayload;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), keptPayload - done));
        const Bytes slice = reader.bytes(payloadAt + done, count);
        writeAt(fd.get(), slice.data(), count, newPayloadAt + done, file);
        done += count;
      }
      Bytes mdatHeader(mdat.headerBytes, 0);
      const std::uint64_t mdatSize = mdat.headerBytes + keptPayload;
      if (mdat.headerBytes == 16) {
        putNumber32(mdatHeader, 0, 1);
        for (int i = 0; i < 8; ++i) mdatHeader[static_cast<std::size_t>(8 + i)] = (mdatSize >> (56 - 8 * i)) & 0xff;
      } else {
        putNumber32(mdatHeader, 0, static_cast<std::uint32_t>(mdatSize));
      }
      std::copy_n("mdat", 4, mdatHeader.begin() + 4);
      writeAt(fd.get(), mdatHeader.data(), mdatHeader.size(), boxAt + header.size(), file);
      writeAt(fd.get(), header.data(), header.size(), boxAt, file);
      length = boxAt + header.size() + mdatSize;
    }
    end.keptSamples += kept;
    cutAt(fd.get(), length, file);
    end.keptBytes = length;
    return end;
  }
  return end;
}

std::optional<double> fragmentedPictureEnd(const std::filesystem::path& file) {
  const FileDescriptor fd(openMovie(file, O_RDONLY));
  MovieBoxReader reader(fd.get(), movieFileSize(fd.get(), file), file);
  FragmentWalk walk(reader);
  if (!walk.isMovie()) return std::nullopt;

  std::uint64_t boxAt = 0;
  MovieBoxHeader header;
  while (walk.nextFragment(boxAt, header)) {
    if (walk.tracks().empty() || header.size > kLargestHeaderBytes) return std::nullopt;
    if (!readFragment(reader.bytes(boxAt, header.size), walk.tracks(), std::numeric_limits<double>::infinity())) {
      return std::nullopt;
    }
  }
  std::optional<double> end;
  for (const auto& [id, track] : walk.tracks()) {
    if (!track.picture || track.nextDecodeTime == 0) continue;
    end = std::max(end.value_or(0.0), static_cast<double>(track.nextDecodeTime) / track.timescale);
  }
  return end;
}

std::optional<double> endMovieWithItsPicture(const std::filesystem::path& file) {
  const std::optional<double> end = fragmentedPictureEnd(file);
  if (end) endFragmentedMovieAt(file, *end);
  return end;
}

}  // namespace zividadaz::media
