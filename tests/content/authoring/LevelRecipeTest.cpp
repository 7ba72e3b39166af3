/*
 * Checks how level recipes are read from JSON: which values and defaults a good one yields, and
 * how a bad one is refused. Most cases start from one good text, and the table of bad values
 * changes a single spot in it, so that each case has one fault and one expected message. Errors
 * arrive as RecipeError, whose text starts with the file name the caller passed and goes on with
 * the place at fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/authoring/LevelRecipe.h"

namespace sawfly::test {
namespace {

// The table of bad recipes searches this text literally, so a change of spacing, order or values
// here can leave a case without its match.
const std::string kGood = R"({"level": 2, "seed": 9, "ending": "INTERACTIVE_CLOSE_UP", "walkTime": [4, 6],
  "tiles": [{"segment": 1, "enemies": [1, 2], "good": true}, {"segment": 0, "enemies": [0, 0]}]})";

TEST(LevelRecipeTest, AGoodRecipeKeepsItsValuesAndDefaults) {
    const LevelRecipe recipe = LevelRecipe::Parse(kGood, "levels/level_02.json");
    EXPECT_EQ(recipe.level, 2);
    EXPECT_EQ(recipe.seed, 9u);
    EXPECT_EQ(recipe.ending, EndingType::INTERACTIVE_CLOSE_UP);
    EXPECT_EQ(recipe.walkTime[0], 4.0f);
    EXPECT_EQ(recipe.walkTime[1], 6.0f);
    ASSERT_EQ(recipe.tiles.size(), 2u);
    EXPECT_EQ(recipe.tiles[0].segment, 1);
    EXPECT_EQ(recipe.tiles[0].enemies[1], 2);
    EXPECT_TRUE(recipe.tiles[0].good);
    EXPECT_FALSE(recipe.tiles[0].bad);
    // The text has neither tubes nor roulette, so these two values come from the recipe's
    // defaults.
    EXPECT_EQ(recipe.tubes, 6) << "left out: the default";
    EXPECT_FALSE(recipe.roulette);
    // The number is padded to two digits, matching the names of the stored files.
    EXPECT_EQ(recipe.SceneName(), "level_02");
}

TEST(LevelRecipeTest, ATilesSpikedBallsAreAFlagOrACount) {
    const LevelRecipe recipe = LevelRecipe::Parse(
        R"({"level": 1, "seed": 1, "ending": "NOT_INTERACTIVE", "walkTime": [4, 6],
            "tiles": [{"segment": 0, "enemies": [0, 0], "bad": true}, {"segment": 0, "enemies": [0, 0], "bad": 3},
                      {"segment": 0, "enemies": [0, 0], "bad": false}, {"segment": 0, "enemies": [0, 0]}]})",
        "levels/level_01.json");
    ASSERT_EQ(recipe.tiles.size(), 4u);
    // A flag becomes a count: true is stored as 1 and false as 0, so later code has one kind of
    // value to handle.
    EXPECT_EQ(recipe.tiles[0].bad, 1);
    EXPECT_EQ(recipe.tiles[1].bad, 3);
    EXPECT_EQ(recipe.tiles[2].bad, 0);
    EXPECT_EQ(recipe.tiles[3].bad, 0) << "left out: none";
}

// One case: the text to find in the good recipe, what to put there, and how the error must begin.
struct BadRecipe {
    const char* what;
    std::string from;
    std::string to;
    const char* message;
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // An EXPECT because ASSERT needs a function returning void. If nothing matches, the unchanged
    // good text is returned and the caller reports it as "accepted" too.
    EXPECT_NE(at, std::string::npos) << from;
    // Replaces the first match only. For "enemies": [0, 0] that is the second and last tile, since
    // the first one holds [1, 2].
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(LevelRecipeTest, EveryBadValueIsRejectedNamingTheFileAndTheField) {
    // Places inside lists count from 0, so tiles[0].enemies[1] is the second number of the first
    // tile. The misspelt field is added beside the real seed, so that the only fault is the
    // unknown name and not a missing one. Limits are tried one step outside where the message
    // states a range, such as level 0 for 1..99 or 4 spiked balls for 0..3.
    const BadRecipe cases[] = {
        {"not JSON", "{\"level\"", "{level", "levels/x.json: not valid JSON"},
        {"missing field", "\"seed\": 9, ", "", "levels/x.json: seed: is missing"},
        {"wrong type", "\"level\": 2", "\"level\": \"two\"", "levels/x.json: level: must be a whole number"},
        {"out of range", "\"level\": 2", "\"level\": 0", "levels/x.json: level: 0 is out of range 1..99"},
        {"unknown field", "\"seed\": 9", "\"sede\": 1, \"seed\": 9",
         "levels/x.json: sede: is not a recipe field"},
        {"unknown ending", "INTERACTIVE_CLOSE_UP", "CLOSE_UP",
         "levels/x.json: ending: 'CLOSE_UP' is not one of"},
        {"walk range upside down", "[4, 6]", "[6, 4]", "levels/x.json: walkTime: the shortest time is above"},
        {"walk range shape", "[4, 6]", "[4]", "levels/x.json: walkTime: must be [shortest, longest]"},
        {"segment out of range", "\"segment\": 1", "\"segment\": 3",
         "levels/x.json: tiles[0].segment: 3 is out of range 0..2"},
        {"enemy count", "[1, 2]", "[1, 9]", "levels/x.json: tiles[0].enemies[1]: 9 is not a count of 0..4"},
        {"flag type", "\"good\": true", "\"good\": 1", "levels/x.json: tiles[0].good: must be true or false"},
        {"spike count", "\"good\": true", "\"good\": true, \"bad\": 4",
         "levels/x.json: tiles[0].bad: must be true, false or a count of 0..3, not 4"},
        {"spike type", "\"good\": true", "\"good\": true, \"bad\": \"two\"",
         "levels/x.json: tiles[0].bad: must be true, false or a count of 0..3, not \"two\""},
        {"one tile", R"(, {"segment": 0, "enemies": [0, 0]})", "",
         "levels/x.json: tiles: must be a list of 2..40"},
        {"enemies on the last tile", "\"enemies\": [0, 0]", "\"enemies\": [1, 0]",
         "levels/x.json: tiles[1].enemies: the last tile cannot hold enemies"},
        {"tube count", "\"seed\": 9", "\"seed\": 9, \"tubes\": 0",
         "levels/x.json: tubes: 0 is out of range 1..12"},
    };
    for (const BadRecipe& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            LevelRecipe::Parse(Replace(kGood, c.from, c.to), "levels/x.json");
            // Reached only if Parse did not throw. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const RecipeError& e) {
            // rfind with position 0 can match only at the start, so the message must begin with
            // the expected text; what follows, such as the list of valid endings, is left open.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(LevelRecipeTest, AMissingFileIsNamed) {
    try {
        // Load reads from disk, unlike Parse, which is given the text. Here the whole message is
        // compared, with the path exactly as it was passed.
        LevelRecipe::Load("/nonexistent/level_01.json");
        ADD_FAILURE() << "accepted";
    } catch (const RecipeError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/level_01.json: cannot be read");
    }
}

}  // namespace
}  // namespace sawfly::test
