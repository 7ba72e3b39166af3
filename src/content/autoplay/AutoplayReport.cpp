/*
 * Converts a run's results to JSON text and back. ToJson and Read have to agree on key names and
 * types, and both use kFormat; Write sends the text through an atomic file write. Read fills a
 * local report and returns it only when each field it asks for was found and converted, so a
 * caller gets a whole report or an exception.
 */
#include "content/autoplay/AutoplayReport.h"

#include <stdexcept>

#include "platform/base/FileIo.h"
#include "platform/serialize/JsonFile.h"

namespace sawfly {

namespace {

constexpr const char* kFormat = "sawfly-autoplay-report";

// Tells a missing field from one that does not convert, and names it by path: a score left out of
// the third level gives "levels[2].score: missing".
template <class T>
T Field(const sf::Json& object, const char* name, const std::string& where) {
    const auto found = object.find(name);
    if (found == object.end())
        throw std::runtime_error(where + "." + name + ": missing");
    try {
        return found->get<T>();
    } catch (const std::exception&) {
        throw std::runtime_error(where + "." + name + ": has the wrong type");
    }
}

}  // namespace

std::string AutoplayReport::ToJson() const {
    sf::Json json;
    json["format"] = kFormat;
    json["version"] = 1;
    json["skill"] = skill;
    json["seed"] = seed;
    json["finished"] = finished;
    json["levels"] = sf::Json::array();
    for (const LevelReport& level : levels) {
        // Some keys differ from the member names (tubes for tubesEntered, cut for enemiesCut). A
        // key renamed here needs the same change in Read, which refuses a level that lacks one it
        // asks for.
        json["levels"].push_back({{"level", level.level},
                                  {"completed", level.completed},
                                  {"score", level.score},
                                  {"multiplier", level.multiplier},
                                  {"tubes", level.tubesEntered},
                                  {"stars", level.stars},
                                  {"cut", level.enemiesCut},
                                  {"livesLeft", level.livesLeft},
                                  {"livesLost", level.livesLost},
                                  {"seconds", level.seconds},
                                  {"firstCutSeconds", level.firstCutSeconds}});
    }
    return json.dump(2) + "\n";
}

void AutoplayReport::Write(const std::filesystem::path& file) const {
    sf::WriteFileAtomically(file, ToJson());
}

AutoplayReport AutoplayReport::Read(const std::filesystem::path& file) {
    const std::string name = file.string();
    AutoplayReport report;
    try {
        const sf::Json json = sf::ReadJsonFile(file, kFormat);
        report.skill = Field<std::string>(json, "skill", "report");
        report.seed = Field<uint32_t>(json, "seed", "report");
        report.finished = Field<bool>(json, "finished", "report");
        // Taken as plain JSON first, so that a value that is not a list gets its own message
        // before the loop runs.
        const sf::Json levels = Field<sf::Json>(json, "levels", "report");
        if (!levels.is_array())
            throw std::runtime_error("report.levels: is not a list");
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string where = "levels[" + std::to_string(i) + "]";
            const sf::Json& entry = levels[i];
            if (!entry.is_object())
                throw std::runtime_error(where + ": is not an object");
            LevelReport level;
            level.level = Field<int32_t>(entry, "level", where);
            level.completed = Field<bool>(entry, "completed", where);
            level.score = Field<int32_t>(entry, "score", where);
            level.multiplier = Field<float>(entry, "multiplier", where);
            level.tubesEntered = Field<int32_t>(entry, "tubes", where);
            level.stars = Field<int32_t>(entry, "stars", where);
            level.enemiesCut = Field<int32_t>(entry, "cut", where);
            level.livesLeft = Field<int32_t>(entry, "livesLeft", where);
            level.livesLost = Field<int32_t>(entry, "livesLost", where);
            level.seconds = Field<double>(entry, "seconds", where);
            level.firstCutSeconds = Field<double>(entry, "firstCutSeconds", where);
            report.levels.push_back(level);
        }
    } catch (const std::exception& e) {
        // Puts the file name in front of whatever went wrong inside, as in "run.json:
        // levels[2].score: missing", so callers have one exception type to handle.
        throw std::runtime_error(name + ": " + e.what());
    }
    return report;
}

}  // namespace sawfly
