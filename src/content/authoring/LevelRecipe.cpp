/*
 * Turns the JSON text of a level recipe into a range-checked LevelRecipe, stopping with a
 * RecipeError at the first problem it meets. Load vets the path and size, reads the bytes and
 * hands them to Parse, which limits the nesting, builds the JSON document and walks it through
 * Reader. A Reader ties one JSON object to its place in the document, so its getters and the free
 * Read functions report bad values in the same form. The order of checks matters: a value's type
 * is tested before it is converted, and unknown keys are refused before known ones are read.
 */
#include "content/authoring/LevelRecipe.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/serialize/JsonNesting.h"
#include "platform/serialize/TextEscape.h"

namespace sawfly {

namespace {

using nlohmann::json;

// Messages can quote a dumped value, which may be nearly as long as the recipe itself, so this
// limit goes to EscapedForLog with the text.
constexpr size_t kMaxMessageBytes = 1024;

// Reads the fields of one JSON object, each error naming the file and the field's path.
class Reader {
public:
    // Only a reference to the object is kept, so the JSON document must outlive the Reader. The
    // members are set before the body runs, which lets Fail name the file and path from here.
    Reader(const json& object, std::string file, std::string path)
        : object_(object), file_(std::move(file)), path_(std::move(path)) {
        if (!object_.is_object()) {
            Fail(path_.empty() ? "the recipe" : path_, "is not an object");
        }
    }

    // Keys and values come from the file: control characters and stray bytes are escaped.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw RecipeError(sf::EscapedForLog(file_ + ": " + field + ": " + problem, kMaxMessageBytes));
    }
    // With path "tiles[2]" and key "segment" this gives "tiles[2].segment"; at the root, where the
    // path is empty, it is the bare key.
    std::string Field(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    // Returns null only for an absent optional key, so callers passing required = true may
    // dereference the result unchecked. An explicit JSON null counts as present and then fails the
    // caller's type check.
    const json* Find(const std::string& key, bool required) const {
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) {
                Fail(Field(key), "is missing");
            }
            return nullptr;
        }
        return &*it;
    }

    // The fallback is returned without a range check. 3.0 is refused, as JSON numbers with a
    // fraction part are stored as floating point. `high` must not be negative, because it is cast
    // to unsigned below.
    int64_t Int(const std::string& key, int64_t low, int64_t high, bool required, int64_t fallback) const {
        const json* value = Find(key, required);
        if (value == nullptr) {
            return fallback;
        }
        if (!value->is_number_integer()) {
            Fail(Field(key), "must be a whole number, not " + value->dump());
        }
        // Unsigned numbers above the int64 range would wrap to negative ones if read as signed.
        const bool tooLarge = value->is_number_unsigned() && value->get<uint64_t>() > uint64_t(high);
        const int64_t number = tooLarge ? high : value->get<int64_t>();
        if (tooLarge || number < low || number > high) {
            Fail(Field(key),
                 value->dump() + " is out of range " + std::to_string(low) + ".." + std::to_string(high));
        }
        return number;
    }

    float Float(const std::string& key, float low, float high, bool required, float fallback) const {
        const json* value = Find(key, required);
        if (value == nullptr) {
            return fallback;
        }
        return Number(*value, Field(key), low, high);
    }

    // Takes the value and its field name directly, so that array elements, which have no key of
    // their own, can be checked too. Whole numbers are accepted as well as fractions.
    float Number(const json& value, const std::string& field, float low, float high) const {
        if (!value.is_number()) {
            Fail(field, "must be a number, not " + value.dump());
        }
        // Checked as a double: a value beyond the float range has no float to convert to.
        const double number = value.get<double>();
        // Phrased as "not inside the range" so that a NaN, which fails both comparisons, would be
        // refused.
        if (!(number >= double(low) && number <= double(high))) {
            std::ostringstream range;
            range << value.dump() << " is out of range " << low << ".." << high;
            Fail(field, range.str());
        }
        return static_cast<float>(number);
    }

    // true (1), false (0) or a whole number 0..most; 0 when left out.
    int32_t FlagOrCount(const std::string& key, int32_t most) const {
        const json* value = Find(key, false);
        if (value == nullptr) {
            return 0;
        }
        if (value->is_boolean()) {
            return value->get<bool>() ? 1 : 0;
        }
        // The type test must come first, because get throws its own exception on a string or list.
        // An unsigned value of 2^63 or more reads as negative here and is refused by the second
        // test.
        if (!value->is_number_integer() || value->get<int64_t>() < 0 || value->get<int64_t>() > most) {
            Fail(Field(key),
                 "must be true, false or a count of 0.." + std::to_string(most) + ", not " + value->dump());
        }
        return static_cast<int32_t>(value->get<int64_t>());
    }

    // Unlike FlagOrCount, this refuses 0 and 1.
    bool Bool(const std::string& key, bool fallback) const {
        const json* value = Find(key, false);
        if (value == nullptr) {
            return fallback;
        }
        if (!value->is_boolean()) {
            Fail(Field(key), "must be true or false, not " + value->dump());
        }
        return value->get<bool>();
    }

    // Run before the fields are read: a misspelt optional key would otherwise go unnoticed and
    // leave its default in force.
    void RejectUnknown(const std::set<std::string>& known) const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (known.count(it.key()) == 0) {
                Fail(Field(it.key()), "is not a recipe field (a misspelling?)");
            }
        }
    }

    const std::string& file() const { return file_; }

private:
    const json& object_;
    std::string file_;
    std::string path_;
};

EndingType ReadEnding(const Reader& reader) {
    const json* value = reader.Find("ending", true);
    const std::string names = "NOT_INTERACTIVE, INTERACTIVE_DISTAND_CAMERA or INTERACTIVE_CLOSE_UP";
    if (!value->is_string()) {
        reader.Fail("ending", "must be one of " + names + ", not " + value->dump());
    }
    // A new ending must be added to this list and to `names` above, or recipes using it are
    // refused.
    for (EndingType type : {EndingType::NOT_INTERACTIVE, EndingType::INTERACTIVE_DISTAND_CAMERA,
                            EndingType::INTERACTIVE_CLOSE_UP}) {
        if (EndingTypeName(type) == value->get<std::string>()) {
            return type;
        }
    }
    reader.Fail("ending", "'" + value->get<std::string>() + "' is not one of " + names);
}

std::array<float, 2> ReadWalkTime(const Reader& reader) {
    const json* value = reader.Find("walkTime", true);
    // The size is settled before indexing, since reading past the end of a const JSON array is
    // undefined.
    if (!value->is_array() || value->size() != 2) {
        reader.Fail("walkTime", "must be [shortest, longest] seconds, not " + value->dump());
    }
    // An enemy walks from its tile to the level's end in this time, so a long level needs long
    // times for enemies that do not outrun the drone.
    constexpr float kLongestWalk = 300.0f;
    std::array<float, 2> range{reader.Number((*value)[0], "walkTime[0]", 0.5f, kLongestWalk),
                               reader.Number((*value)[1], "walkTime[1]", 0.5f, kLongestWalk)};
    // Equal times pass: [8, 8] is a fixed walk time, while [9, 6] fails.
    if (range[0] > range[1]) {
        reader.Fail("walkTime", "the shortest time is above the longest");
    }
    return range;
}

// `index` counts from 0, so the third tile is reported as "tiles[2]".
TileRecipe ReadTile(const json& value, const std::string& file, size_t index) {
    const Reader reader(value, file, "tiles[" + std::to_string(index) + "]");
    reader.RejectUnknown({"segment", "enemies", "good", "bad"});
    TileRecipe tile;
    tile.segment = static_cast<int32_t>(reader.Int("segment", 0, LevelRecipe::kSegmentsPerTile - 1, true, 0));
    const json* enemies = reader.Find("enemies", true);
    if (!enemies->is_array() || enemies->size() != 2) {
        reader.Fail(reader.Field("enemies"), "must be [left, right] counts, not " + enemies->dump());
    }
    for (size_t side = 0; side < 2; ++side) {
        const json& count = (*enemies)[side];
        // Names the single count at fault, such as "tiles[2].enemies[1]" for the right side of the
        // third tile.
        const std::string field = reader.Field("enemies") + "[" + std::to_string(side) + "]";
        if (!count.is_number_integer() || count.get<int64_t>() < 0 || count.get<int64_t>() > 4) {
            reader.Fail(field, count.dump() + " is not a count of 0..4");
        }
        tile.enemies[side] = count.get<int32_t>();
    }
    tile.good = reader.Bool("good", false);
    tile.bad = reader.FlagOrCount("bad", TileRecipe::kMaxSpikes);
    return tile;
}

}  // namespace

LevelRecipe LevelRecipe::Parse(const std::string& text, const std::string& file) {
    // Measured on the raw text, before the parser builds any values from it.
    if (sf::JsonNestingDepth(text) > sf::kMaxJsonNesting) {
        throw RecipeError(file + ": values are nested deeper than " + std::to_string(sf::kMaxJsonNesting) +
                          " levels");
    }
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        // The parser's message can quote bytes of the input, hence the escaping.
        throw RecipeError(sf::EscapedForLog(file + ": not valid JSON: " + e.what(), kMaxMessageBytes));
    }
    const Reader reader(document, file, "");
    reader.RejectUnknown(
        {"level", "seed", "ending", "walkTime", "scatter", "tubes", "carrotSpeed", "roulette", "tiles"});
    // Starts with the defaults of LevelRecipe; optional fields pass their own current value as the
    // fallback, so those defaults stay in one place, the header.
    LevelRecipe recipe;
    recipe.file = file;
    recipe.level = static_cast<int32_t>(reader.Int("level", 1, 99, true, 1));
    // The upper limit is the largest 32-bit value, so the cast loses nothing.
    recipe.seed = static_cast<uint32_t>(reader.Int("seed", 0, 0xFFFFFFFFll, true, 0));
    recipe.ending = ReadEnding(reader);
    recipe.walkTime = ReadWalkTime(reader);
    recipe.scatter = reader.Float("scatter", 0.0f, 3.0f, false, recipe.scatter);
    recipe.tubes = static_cast<int32_t>(reader.Int("tubes", 1, 12, false, recipe.tubes));
    recipe.carrotSpeed = reader.Float("carrotSpeed", 1.0f, 10.0f, false, recipe.carrotSpeed);
    recipe.roulette = reader.Bool("roulette", false);
    const json* tiles = reader.Find("tiles", true);
    if (!tiles->is_array() || tiles->size() < 2 || tiles->size() > 40) {
        reader.Fail("tiles", "must be a list of 2..40 tiles");
    }
    for (size_t i = 0; i < tiles->size(); ++i) {
        recipe.tiles.push_back(ReadTile((*tiles)[i], file, i));
    }
    // An enemy walks from the waypoint after its own tile's, and the last tile has none after it.
    const TileRecipe& last = recipe.tiles.back();
    // back() is valid because at least two tiles were required above.
    if (last.enemies[0] != 0 || last.enemies[1] != 0) {
        reader.Fail("tiles[" + std::to_string(tiles->size() - 1) + "].enemies",
                    "the last tile cannot hold enemies (no waypoint lies after it for their path)");
    }
    return recipe;
}

// The path's kind is checked before opening, as opening something like a pipe could block. A
// missing file passes both checks and is reported by the failed open.
LevelRecipe LevelRecipe::Load(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
        throw RecipeError(path.string() + ": is a directory, not a recipe file");
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw RecipeError(path.string() + ": is not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw RecipeError(path.string() + ": cannot be read");
    }
    // Refuses a large file before its content is read into memory. If the size cannot be found,
    // reading goes ahead without this limit.
    if (const uintmax_t size = std::filesystem::file_size(path, error); !error && size > kMaxFileBytes) {
        throw RecipeError(path.string() + ": holds " + std::to_string(size) + " bytes, more than the " +
                          std::to_string(kMaxFileBytes) + " a recipe may hold");
    }
    std::ostringstream text;
    // An empty file inserts nothing and leaves an empty string, which Parse then reports as
    // invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

// Level 3 gives "level_03". For the levels Parse accepts, 1..99, the name takes 9 bytes with its
// terminator and fits the buffer.
std::string LevelRecipe::SceneName() const {
    char name[16];
    std::snprintf(name, sizeof name, "level_%02d", level);
    return name;
}

}  // namespace sawfly
