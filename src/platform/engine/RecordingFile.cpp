/*
 * Turns a Recording into JSON text and back, refusing malformed input with a message that names
 * the spot. Write and Parse mirror each other: list entries have a fixed size and their positions
 * carry the meaning, so a change on one side needs the same change on the other. Parse works
 * through small checked readers, which throw via Where, and one reader per larger section. The
 * frame runs are read before the lists that carry ticks, because their total bounds those ticks.
 * Read checks the file on disk before handing its text to Parse, and Save writes what Write
 * returns.
 */
#include "platform/engine/RecordingFile.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/base/FileIo.h"
#include "platform/serialize/FieldCodec.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/Json.h"
#include "platform/serialize/SceneWriter.h"

namespace sf {
namespace {

constexpr const char* kFormat = "sawfly-replay";
// Parse accepts this number alone, so raising it makes files written with the earlier one
// unreadable.
constexpr int kVersion = 1;
// Ticks beyond this are refused: far past any run, and well inside every integer type used.
constexpr uint64_t kMaxTick = uint64_t{1} << 40;
constexpr int kMaxScreenSide = 16384;

// ReadTouches maps these words back, so both must list the same kinds. The return after the switch
// covers a value outside the four.
const char* KindName(TouchFeed::Kind kind) {
    switch (kind) {
        case TouchFeed::Kind::Down:
            return "down";
        case TouchFeed::Kind::Move:
            return "move";
        case TouchFeed::Kind::Up:
            return "up";
        case TouchFeed::Kind::Cancel:
            return "cancel";
    }
    return "down";
}

// A place in the document, for messages: "touches[3][1]".
class Where {
public:
    explicit Where(std::string path) : path_(std::move(path)) {}
    // Returns a new Where and leaves the parent as it was, so one entry's place serves for all its
    // items: Where("touches")[3] can go on to name both touches[3][0] and touches[3][1].
    Where operator[](size_t index) const { return Where(path_ + "[" + std::to_string(index) + "]"); }
    Where operator/(const std::string& key) const { return Where(path_.empty() ? key : path_ + "." + key); }
    // Does not return, which is why the readers can use a value right after their check. An empty
    // path stands for the document itself and gets no prefix.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw std::runtime_error((path_.empty() ? "" : path_ + ": ") + problem);
    }

private:
    std::string path_;
};

// The result refers into `doc`, which must outlive it. `at` is the place of `doc`, not of the key.
const Json& Member(const Json& doc, const std::string& key, const Where& at) {
    const auto found = doc.find(key);
    if (found == doc.end())
        at.Fail("missing \"" + key + "\"");
    return *found;
}

const Json& Array(const Json& doc, const std::string& key) {
    const Json& value = Member(doc, key, Where(""));
    if (!value.is_array())
        Where(key).Fail("must be a list");
    return value;
}

// One entry of a list of tuples: a list of exactly `size` items.
const Json& Tuple(const Json& entry, size_t size, const Where& at) {
    if (!entry.is_array() || entry.size() != size)
        at.Fail("must be a list of " + std::to_string(size) + " items");
    return entry;
}

// A number such as 5.0 is refused, as the parser stores it as floating point. Negative numbers are
// stopped before the unsigned read, where -1 would become 18446744073709551615. Both limits are
// inclusive.
uint64_t Whole(const Json& value, uint64_t min, uint64_t max, const Where& at) {
    if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<int64_t>() < 0)) {
        at.Fail(detail::Shown(value) + " is not a whole number in " + std::to_string(min) + ".." +
                std::to_string(max));
    }
    const uint64_t v = value.get<uint64_t>();
    if (v < min || v > max)
        at.Fail(std::to_string(v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return v;
}

int64_t Signed(const Json& value, const Where& at) {
    // The parser keeps non-negative numbers as unsigned, so one above the int64_t maximum has to
    // be caught before get<int64_t>() would turn it negative.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t{std::numeric_limits<int64_t>::max()}))
        at.Fail(detail::Shown(value) + " is not a whole number");
    return value.get<int64_t>();
}

// Rethrows a bad value with its place in the document. There is no range check here: settings and
// touch positions take whatever ReadScalar accepts, while frame times go through FiniteFloat.
float Float(const Json& value, const Where& at) {
    float v = 0.0f;
    try {
        detail::ReadScalar(value, v);
    } catch (const FieldValueError& e) {
        at.Fail(e.what());
    }
    return v;
}

float FiniteFloat(const Json& value, float min, float max, const Where& at) {
    const float v = Float(value, at);
    // Written as a negated condition so that NaN, for which both comparisons are false, fails as
    // well.
    if (!(v >= min && v <= max))
        at.Fail(detail::Shown(value) + " is outside " + detail::ShownNumber(min) + ".." +
                detail::ShownNumber(max));
    return v;
}

std::string Text(const Json& value, const Where& at) {
    if (!value.is_string())
        at.Fail(detail::Shown(value) + " is not a text");
    return value.get<std::string>();
}

// A tick in first..last, not before the previous entry's.
uint64_t Tick(const Json& value, uint64_t previous, uint64_t first, uint64_t last, const Where& at) {
    const uint64_t tick = Whole(value, 0, kMaxTick, at);
    // With no recorded steps, `first` is 1 and `last` is 0 for screens and touches, so any entry
    // in those lists fails.
    if (tick < first || tick > last) {
        at.Fail("tick " + std::to_string(tick) + " is outside the recorded steps " + std::to_string(first) +
                ".." + std::to_string(last));
    }
    // Equal ticks pass, since several events can share one tick: after 12, another 12 is fine and
    // 11 is not. ReplayPlayer depends on this order, as it walks pauses, screens and touches
    // forward only.
    if (tick < previous)
        at.Fail("tick " + std::to_string(tick) + " comes before the previous entry's " +
                std::to_string(previous));
    return tick;
}

void ReadSettings(const Json& doc, Recording& out) {
    const Json& settings = Member(doc, "startSettings", Where(""));
    if (!settings.is_object())
        Where("startSettings").Fail("must be an object");
    for (const auto& [key, entry] : settings.items()) {
        const Where at = Where("startSettings") / key;
        // Exactly one member, so an entry cannot give both an int and a float.
        if (!entry.is_object() || entry.size() != 1)
            at.Fail("must be {\"int\": N} or {\"float\": X}");
        if (const auto i = entry.find("int"); i != entry.end()) {
            const int64_t v = Signed(*i, at / "int");
            // Checked in 64 bits before narrowing: 2147483648 is refused instead of wrapping to a
            // negative setting.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                (at / "int").Fail(std::to_string(v) + " does not fit 32 bits");
            out.startSettings.emplace_back(key, static_cast<int32_t>(v));
        } else if (const auto f = entry.find("float"); f != entry.end()) {
            out.startSettings.emplace_back(key, Float(*f, at / "float"));
        } else {
            at.Fail("must be {\"int\": N} or {\"float\": X}");
        }
    }
}

void ReadFrames(const Json& doc, Recording& out) {
    const Json& frames = Array(doc, "frames");
    for (size_t i = 0; i < frames.size(); ++i) {
        const Where at = Where("frames")[i];
        const Json& entry = Tuple(frames[i], 2, at);
        Recording::FrameRun run;
        run.count = Whole(entry[0], 1, kMaxTick, at[0]);
        run.seconds = FiniteFloat(entry[1], 0.0f, 1.0f, at[1]);
        out.frames.push_back(run);
    }
    const uint64_t steps = Whole(Member(doc, "steps", Where("")), 0, kMaxTick, Where("steps"));
    // The total is stored apart from the runs as a cross-check: runs of 100 and 50 ticks need
    // "steps" to be 150.
    if (out.steps() != steps) {
        Where("steps").Fail(std::to_string(steps) + " steps, but the frames add up to " +
                            std::to_string(out.steps()) + " (a damaged or cut file)");
    }
}

void ReadScreens(const Json& doc, Recording& out, uint64_t steps) {
    const Json& screens = Array(doc, "screens");
    uint64_t previous = 0;
    for (size_t i = 0; i < screens.size(); ++i) {
        const Where at = Where("screens")[i];
        const Json& entry = Tuple(screens[i], 3, at);
        Recording::ScreenSize size;
        // Ticks start at 1 here. The list may be empty, in which case ReplayPlayer sets no size.
        size.tick = previous = Tick(entry[0], previous, 1, steps, at[0]);
        size.width = static_cast<int>(Whole(entry[1], 1, kMaxScreenSide, at[1]));
        size.height = static_cast<int>(Whole(entry[2], 1, kMaxScreenSide, at[2]));
        out.screens.push_back(size);
    }
}

void ReadPauses(const Json& doc, Recording& out, uint64_t steps) {
    const Json& pauses = Array(doc, "pauses");
    uint64_t previous = 0;
    for (size_t i = 0; i < pauses.size(); ++i) {
        const Where at = Where("pauses")[i];
        const Json& entry = Tuple(pauses[i], 2, at);
        if (!entry[1].is_boolean())
            at[1].Fail(detail::Shown(entry[1]) + " is not true or false");
        // A pause after the last step is kept: the host reported it as the run ended.
        out.pauses.push_back(
            {previous = Tick(entry[0], previous, 1, steps + 1, at[0]), entry[1].get<bool>()});
    }
}

void ReadSeeds(const Json& doc, Recording& out, uint64_t steps) {
    const Json& seeds = Array(doc, "clockSeeds");
    uint64_t previous = 0;
    for (size_t i = 0; i < seeds.size(); ++i) {
        const Where at = Where("clockSeeds")[i];
        const Json& entry = Tuple(seeds[i], 2, at);
        // Tick 0: drawn while the content was built, before the first tick.
        previous = Tick(entry[0], previous, 0, steps, at[0]);
        out.clockSeeds.push_back({previous, static_cast<uint32_t>(Whole(entry[1], 0, UINT32_MAX, at[1]))});
    }
}

void ReadTouches(const Json& doc, Recording& out, uint64_t steps) {
    const Json& touches = Array(doc, "touches");
    out.touches.reserve(touches.size());
    uint64_t previous = 0;
    for (size_t i = 0; i < touches.size(); ++i) {
        const Where at = Where("touches")[i];
        const Json& entry = Tuple(touches[i], 5, at);
        Recording::TouchEvent touch;
        touch.tick = previous = Tick(entry[0], previous, 1, steps, at[0]);
        const std::string kind = Text(entry[1], at[1]);
        if (kind == "down")
            touch.event.kind = TouchFeed::Kind::Down;
        else if (kind == "move")
            touch.event.kind = TouchFeed::Kind::Move;
        else if (kind == "up")
            touch.event.kind = TouchFeed::Kind::Up;
        else if (kind == "cancel")
            touch.event.kind = TouchFeed::Kind::Cancel;
        else
            at[1].Fail("\"" + kind + "\" is not down, move, up or cancel");
        // Contact ids may be negative, like the -300 in the header's example, hence Signed and not
        // Whole.
        touch.event.contact = Signed(entry[2], at[2]);
        touch.event.position = glm::vec2(Float(entry[3], at[3]), Float(entry[4], at[4]));
        out.touches.push_back(touch);
    }
}

}  // namespace

// Everything but the final hash is written even when its list is empty, because Member fails on a
// missing key when the text is parsed again.
std::string RecordingFile::Write(const Recording& recording) {
    Json doc = Json::object();
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    doc["build"] = recording.buildId;
    doc["randomSeed"] = recording.randomSeed;
    doc["gameArgs"] = recording.gameArgs;
    Json settings = Json::object();
    for (const auto& [key, value] : recording.startSettings) {
        // Each value is tagged with its type, so the reader restores the same variant and
        // ReplayPlayer can choose between SetInt and SetFloat. A key listed twice keeps its last
        // value.
        if (const int32_t* i = std::get_if<int32_t>(&value))
            settings[key] = Json{{"int", *i}};
        else
            settings[key] = Json{{"float", detail::WriteScalar(std::get<float>(value))}};
    }
    doc["startSettings"] = std::move(settings);
    // Summed from the runs and not kept as a field of Recording, so the two agree when written.
    doc["steps"] = recording.steps();
    Json frames = Json::array();
    for (const Recording::FrameRun& run : recording.frames)
        frames.push_back(Json::array({run.count, detail::WriteScalar(run.seconds)}));
    doc["frames"] = std::move(frames);
    Json screens = Json::array();
    for (const Recording::ScreenSize& size : recording.screens)
        screens.push_back(Json::array({size.tick, size.width, size.height}));
    doc["screens"] = std::move(screens);
    Json pauses = Json::array();
    for (const Recording::AppPause& pause : recording.pauses)
        pauses.push_back(Json::array({pause.tick, pause.paused}));
    doc["pauses"] = std::move(pauses);
    Json seeds = Json::array();
    for (const Recording::ClockSeed& seed : recording.clockSeeds)
        seeds.push_back(Json::array({seed.tick, seed.seed}));
    doc["clockSeeds"] = std::move(seeds);
    Json touches = Json::array();
    for (const Recording::TouchEvent& touch : recording.touches) {
        touches.push_back(Json::array({touch.tick, KindName(touch.event.kind), touch.event.contact,
                                       detail::WriteScalar(touch.event.position.x),
                                       detail::WriteScalar(touch.event.position.y)}));
    }
    doc["touches"] = std::move(touches);
    // Left out for a run that did not end; Parse then leaves the field empty.
    if (recording.finalStateHash)
        doc["finalStateHash"] = *recording.finalStateHash;
    return SceneWriter::Format(doc);
}

void RecordingFile::Save(const std::filesystem::path& file, const Recording& recording) {
    // The text is complete before the file is touched, so a failure while building it leaves the
    // old file alone.
    WriteFileAtomically(file, Write(recording));
}

Recording RecordingFile::Parse(const std::string& text, const std::string& name) {
    try {
        Json doc;
        try {
            doc = Json::parse(text);
        } catch (const Json::exception& e) {
            // Rethrown as std::runtime_error so that the outer handler adds the file name.
            throw std::runtime_error(std::string("bad JSON (a damaged or cut file): ") + e.what());
        }
        if (!doc.is_object() || doc.value("format", "") != kFormat)
            throw std::runtime_error(std::string("not a replay: \"format\" must be \"") + kFormat + "\"");
        const auto version = doc.find("version");
        if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() != kVersion)
            throw std::runtime_error("\"version\" must be " + std::to_string(kVersion));
        Recording out;
        out.buildId = Text(Member(doc, "build", Where("")), Where("build"));
        out.randomSeed = static_cast<uint32_t>(
            Whole(Member(doc, "randomSeed", Where("")), 0, UINT32_MAX, Where("randomSeed")));
        const Json& args = Array(doc, "gameArgs");
        for (size_t i = 0; i < args.size(); ++i)
            out.gameArgs.push_back(Text(args[i], Where("gameArgs")[i]));
        ReadSettings(doc, out);
        // Fills out.frames, from which steps() is summed; the four readers further down need that
        // total as their upper tick.
        ReadFrames(doc, out);
        const uint64_t steps = out.steps();
        ReadScreens(doc, out, steps);
        ReadPauses(doc, out, steps);
        ReadSeeds(doc, out, steps);
        ReadTouches(doc, out, steps);
        if (const auto hash = doc.find("finalStateHash"); hash != doc.end())
            out.finalStateHash = Text(*hash, Where("finalStateHash"));
        return out;
    } catch (const std::runtime_error& e) {
        // The one place in Parse where `name` is put in front; the helpers throw only the place
        // and the problem.
        throw std::runtime_error(name + ": " + e.what());
    }
}

Recording RecordingFile::Read(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status))
        throw std::runtime_error(name + ": no such file");
    // status() follows links, so a link to a regular file passes, while a directory or a pipe
    // stops here before its size is asked.
    if (!std::filesystem::is_regular_file(status))
        throw std::runtime_error(name + ": not a regular file");
    // Asked before reading, so that an oversized file is not loaded first; exactly kMaxFileBytes
    // still passes. The shift in the message turns bytes into MiB, giving 256.
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes)
        throw std::runtime_error(name + ": larger than any replay (more than " +
                                 std::to_string(kMaxFileBytes >> 20) + " MiB)");
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text)
        throw std::runtime_error(name + ": cannot read the file");
    return Parse(*text, name);
}

}  // namespace sf
