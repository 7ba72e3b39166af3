/*
 * Turns the argument list into HostOptions in one pass from left to right. Flags with a value
 * fetch it through one shared lambda, and numbers pass through two parsers that check their range.
 * Flags the host does not recognise are collected for the game instead of being refused. The first
 * problem throws, so the caller gets either complete options or an exception. When a host flag
 * with a value is repeated, the last one counts.
 */
#include "platform/app/HostOptions.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace sf {

namespace {

// std::stof stops at the first character it cannot use, so the count of used characters is
// compared with the length: "1.5x" uses 3 of 4 and is refused. The bounds themselves are allowed
// values.
float ParseFloat(const std::string& flag, const std::string& text, float min, float max) {
    size_t used = 0;
    float v = 0.0f;
    try {
        v = std::stof(text, &used);
    } catch (const std::exception&) {
        // Text such as "abc", or a number too large for a float, makes std::stof throw; a count of
        // 0 sends it to the same message as any other bad number.
        used = 0;
    }
    // std::stof also reads "inf" and "nan". The finite check is needed for NaN, since both range
    // comparisons are false for it.
    if (used != text.size() || !std::isfinite(v) || v < min || v > max) {
        throw std::invalid_argument(flag + ": '" + text + "' is not a number in " + std::to_string(min) +
                                    ".." + std::to_string(max));
    }
    return v;
}

// Follows the same scheme as ParseFloat, in 64 bits so that callers can check limits beyond the
// range of int. "12.5" stops after 2 of 4 characters and is refused instead of being cut to 12.
long long ParseInt(const std::string& flag, const std::string& text, long long min, long long max) {
    size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || v < min || v > max) {
        throw std::invalid_argument(flag + ": '" + text + "' is not a whole number in " +
                                    std::to_string(min) + ".." + std::to_string(max));
    }
    return v;
}

}  // namespace

// Written by hand beside Parse: a flag added there needs its line here, and a changed default
// needs its text changed.
const char* HostOptions::Usage() {
    return "usage: sawfly [options]\n"
           "  --headless              run without a window (fixed 1/60 s frames)\n"
           "  --frames N              headless: run N frames\n"
           "  --seconds S             headless: run S seconds of game time\n"
           "  --seed N                seed of the shared random generator\n"
           "  --data-dir DIR          per-user data folder (settings, events)\n"
           "  --demo NAME             run an engine sandbox scene (unknown NAME lists them)\n"
           "  --screenshot FILE.png   headless: render a frame offscreen and write it\n"
           "  --at SECONDS            time of the screenshot (default: the end of the run)\n"
           "  --size WxH              screenshot size in pixels (default 1080x1920)\n"
           "  --gizmos                draw debug shapes\n"
           "  --msaa N                samples per pixel (0: none; default: 4, none on a software\n"
           "                          rasteriser)\n"
           "  --stats                 frame times, game share and draw calls: on screen, and a\n"
           "                          summary at exit\n"
           "  --fps N                 window: target frame rate (default 60)\n"
           "  --no-vsync              window: do not wait for the display\n"
           "  --max-pixel-ratio R     browser: pixels drawn per CSS pixel at most (default 1)\n"
           "  --check-scene FILE      read a scene file without running it; print its errors or\n"
           "                          \"ok\" (exit 1 on errors)\n"
           "  --record FILE           write a replay of the run (its seeds, settings and every\n"
           "                          touch per step) to FILE\n"
           "  --replay FILE           play a replay back (no bot, no real input) and print the\n"
           "                          state hash of its end\n"
           "  --help                  this text\n";
}

HostOptions HostOptions::Parse(const std::vector<std::string>& args) {
    HostOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves `i` on to the value, so the loop's own step then goes past it. The next argument
        // is taken whatever it looks like: "--demo --stats" asks for a demo named "--stats".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--frames") {
            // The upper limit fits in an int, so the cast loses nothing.
            o.frames = static_cast<int>(ParseInt(flag, value(), 0, 100000000));
        } else if (flag == "--seconds") {
            o.seconds = ParseFloat(flag, value(), 0.0f, 1.0e6f);
        } else if (flag == "--seed") {
            // 4294967295 is the largest uint32_t, so every seed of that type can be given.
            o.seed = static_cast<uint32_t>(ParseInt(flag, value(), 0, 4294967295LL));
        } else if (flag == "--data-dir") {
            o.dataDir = value();
        } else if (flag == "--demo") {
            o.demo = value();
        } else if (flag == "--screenshot") {
            o.screenshot = value();
        } else if (flag == "--at") {
            o.at = ParseFloat(flag, value(), 0.0f, 1.0e6f);
        } else if (flag == "--size") {
            const std::string& text = value();
            // Splits at the first 'x': "1080x1920" gives 1080 and 1920. In "10x20x30" the second
            // part is "20x30", which ParseInt refuses.
            const size_t x = text.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("--size: '" + text + "' is not WIDTHxHEIGHT");
            o.width = static_cast<int>(ParseInt(flag, text.substr(0, x), 1, 8192));
            o.height = static_cast<int>(ParseInt(flag, text.substr(x + 1), 1, 8192));
        } else if (flag == "--gizmos") {
            o.gizmos = true;
        } else if (flag == "--msaa") {
            // An explicit 0 turns multisampling off, which differs from leaving the option unset
            // and so the choice to the renderer.
            o.msaa = static_cast<int>(ParseInt(flag, value(), 0, 16));
        } else if (flag == "--stats") {
            o.stats = true;
        } else if (flag == "--fps") {
            o.targetFrameRate = static_cast<int>(ParseInt(flag, value(), 1, 1000));
        } else if (flag == "--no-vsync") {
            o.vsync = false;
        } else if (flag == "--max-pixel-ratio") {
            o.maxPixelRatio = ParseFloat(flag, value(), 0.25f, 4.0f);
        } else if (flag == "--check-scene") {
            o.checkScene = value();
        } else if (flag == "--record") {
            o.record = value();
        } else if (flag == "--replay") {
            o.replay = value();
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag.rfind("--", 0) == 0 && flag.size() > 2) {
            // "--bot 3 --fast" adds "--bot", "3" and "--fast". A value with a single dash, such as
            // "-5", still goes with its flag, because only "--" marks the next flag. This branch
            // must stay after the host's own flags, or it would swallow them.
            o.gameArgs.push_back(flag);
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.gameArgs.push_back(args[++i]);
        } else {
            // Reached by stray words, by unknown flags with a single dash and by a bare "--".
            throw std::invalid_argument("unknown argument '" + flag + "'");
        }
    }
    return o;
}

}  // namespace sf
