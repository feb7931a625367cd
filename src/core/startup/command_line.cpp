/*
 * Turns the arguments into a window request, an answer to help or version, or a failure that
 * already carries its message. One pass runs from left to right and returns at the first mistake
 * or at the first help or version option, so "--help --foo" gives help while "--foo --help" fails.
 * Scale values go through a strict decimal reader and then a range check.
 */
#include "command_line.h"

#include <optional>

namespace quarvelle {

namespace {

CommandLine failure(Mistake mistake, std::string_view typed = {})
{
    return {CommandLine::Action::Fail, {}, mistakeTold(mistake, typed)};
}

// Plain decimal digits with an optional fraction, read the same whatever the
// locale: "2", "1.5". One division at the end keeps short values exact.
std::optional<double> decimal(std::string_view text)
{
    // Without a point the npos length makes the whole text the integer part.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // A point needs digits on both sides: ".5", "2.", signs and exponents are all refused.
    if (!digits(whole) || (point != std::string_view::npos && !digits(fraction)))
        return std::nullopt;
    // Digits past the fifteenth decimal cannot change a double near 1 to 4:
    // left out, they cannot overflow the sum either.
    fraction = fraction.substr(0, 15);
    // "1.25" gathers mantissa 125 and divisor 100, giving 1.25.
    double mantissa = 0, divisor = 1;
    for (char c : whole)
        mantissa = mantissa * 10 + (c - '0');
    for (char c : fraction) {
        mantissa = mantissa * 10 + (c - '0');
        divisor *= 10;
    }
    return mantissa / divisor;
}

} // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments)
{
    CommandLine result;
    bool scaleGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::size_t equals = argument.find('=');
        const bool option = argument.starts_with("--");
        const std::string_view name = option ? argument.substr(0, equals) : argument;
        const bool attached = option && equals != std::string_view::npos;

        if (name == "--help" || name == "--version" || name == "--full-screen") {
            if (attached)
                return failure(Mistake::ValueNotTaken, name);
            if (name == "--help")
                return {CommandLine::Action::Help, {}, {}};
            if (name == "--version")
                return {CommandLine::Action::Version, {}, {}};
            result.window.fullScreen = true;
        } else if (name == "--scale") {
            // "--scale=" yields an empty value, reported as out of range; only a bare "--scale" at
            // the end has none. The next argument is taken whatever it is, even "--help".
            std::optional<std::string_view> value;
            if (attached)
                value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            if (!value)
                return failure(Mistake::ScaleWithoutValue);
            const std::optional<double> scale = decimal(*value);
            // A whole part long enough to overflow becomes infinity and fails the upper bound.
            if (!scale || !(*scale >= smallestScale && *scale <= largestScale))
                return failure(Mistake::ScaleOutOfRange, *value);
            result.window.scale = *scale;
            scaleGiven = true;
        } else if (argument.starts_with("-") && argument.size() > 1) {
            return failure(Mistake::UnknownOption, argument);
        } else {
            return failure(Mistake::UnexpectedArgument, argument);
        }
    }
    // Checked after the loop so that the order of the two options does not matter; the flag
    // catches even an explicit "--scale 1", which equals the default.
    if (result.window.fullScreen && scaleGiven)
        return failure(Mistake::FullScreenWithScale);
    return result;
}

} // namespace quarvelle
