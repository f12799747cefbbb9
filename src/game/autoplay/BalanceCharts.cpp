/*
 * Turns arena summaries into three charts and returns each as an SVG string. A chart function
 * opens an SvgPlot, sets the coordinate window, draws the axes and shapes and ends with Finish,
 * which closes PLplot's output and hands over the text. PLplot keeps colour, line width, text size
 * and the open plot as library-wide state, so the helpers set what they need before drawing and
 * charts are made one after the other. The arena at index i stands at x = i + 1 throughout.
 */
#include "game/autoplay/BalanceCharts.h"

#include "engine/core/Log.h"
#include "game/autoplay/BalancePalette.h"

#include <plplot.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int ChartWidth = 760;
constexpr int ChartHeight = 300;
constexpr double TextScale = 0.78;

// PLplot's colour map 0, filled from the palette before every chart.
enum Colour : PLINT {
    // The order must match the colour list in SetPalette, and the see-through dot colours must
    // stay last, because SetPalette picks them out by comparing with WinDotColour.
    BackgroundColour,
    InkColour,
    GridColour,
    WinColour,
    DefeatColour,
    DrawColour,
    HeroColour,
    EnemyColour,
    TooHardColour,
    TooEasyColour,
    BoxColour,
    WinDotColour,
    DefeatDotColour,
    DrawDotColour,
    ColourCount
};

void SetPalette()
{
    namespace P = BalancePalette;
    const BalanceColour colours[ColourCount] = {P::Background, P::Ink,  P::Grid,   P::Win,     P::Defeat,
                                                P::Draw,       P::Hero, P::Enemy,  P::TooHard, P::TooEasy,
                                                P::Box,        P::Win,  P::Defeat, P::Draw};
    plscmap0n(ColourCount);
    for (PLINT i = 0; i < ColourCount; ++i) {
        // The dots of single rounds see through each other where they pile up.
        const bool dot = i >= WinDotColour;
        plscol0a(i, colours[i].r, colours[i].g, colours[i].b, dot ? 0.5 : 1.0);
    }
}

// '#' starts PLplot's text escapes; a name from the table is shown as it is.
std::string PlotText(std::string_view text)
{
    // Doubling the sign makes PLplot print it: "A#1" becomes "A##1".
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '#') out += '#';
    }
    return out;
}

// One chart on PLplot's SVG device, written into memory.
class SvgPlot {
public:
    explicit SvgPlot(int number) : number(number)
    {
        // The buffer and size are only valid once the stream is flushed or closed, which is why
        // Finish reads them after plend. The destructor frees the buffer.
        stream = open_memstream(&buffer, &size);
        plsdev("svg");
        plsfile(stream); // PLplot closes it at plend
        plspage(0, 0, ChartWidth, ChartHeight, 0, 0);
        // The palette goes in before plinit so that the first page already gets its background
        // colour.
        SetPalette();
        plinit();
        pladv(0);
        // A height of 0.0 keeps PLplot's default and changes the scale alone.
        plschr(0.0, TextScale);
    }
    SvgPlot(const SvgPlot&) = delete;
    SvgPlot& operator=(const SvgPlot&) = delete;
    ~SvgPlot() { std::free(buffer); }

    // The SVG element alone; its clipping ids made unique on the page.
    std::string Finish()
    {
        plend();
        std::string svg(buffer ? buffer : "", size);
        const size_t start = svg.find("<svg");
        if (start == std::string::npos) {
            Engine::Log::Error("balance: PLplot wrote no SVG");
            return {};
        }
        svg.erase(0, start);
        const std::string id = "text-clipping", unique = "chart" + std::to_string(number) + "-text-clipping";
        // The new id contains the old one, so the search resumes behind the replacement; starting
        // again at the same place would find it forever. Definitions and references are both
        // renamed, which keeps them paired.
        for (size_t at = svg.find(id); at != std::string::npos; at = svg.find(id, at + unique.size()))
            svg.replace(at, id.size(), unique);
        return svg;
    }

private:
    int number;
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = nullptr;
};

void Rect(double x0, double x1, double y0, double y1, Colour colour)
{
    // The corners run round the rectangle; listing them crosswise would fill a bow tie.
    const PLFLT x[4] = {x0, x0, x1, x1}, y[4] = {y0, y1, y1, y0};
    plcol0(colour);
    plwidth(0.0);
    plfill(4, x, y);
}

void Line(double x0, double y0, double x1, double y1, Colour colour, double width)
{
    plcol0(colour);
    plwidth(width);
    pljoin(x0, y0, x1, y1);
}

// Every round as a dot in its outcome's colour beside the box, spread sideways in a fixed pattern
// so equal times stay apart.
void Dots(double x, const std::vector<ArenaSummary::TimedRound>& rounds)
{
    constexpr int Columns = 5;
    plschr(0.0, 1.3);
    for (size_t k = 0; k < rounds.size(); ++k) {
        // Five columns from x + 0.14 to x + 0.38, clear of the box on the left. Round 7 falls in
        // column 2, at x + 0.26.
        const PLFLT dx = x + 0.14 + 0.06 * static_cast<double>(k % Columns);
        const PLFLT dy = rounds[k].time;
        plcol0(rounds[k].outcome == ArenaSummary::Outcome::Win      ? WinDotColour
               : rounds[k].outcome == ArenaSummary::Outcome::Defeat ? DefeatDotColour
                                                                    : DrawDotColour);
        plstring(1, &dx, &dy, "#(850)");
    }
    // The text size outlives this call, so it is put back for whatever is drawn next.
    plschr(0.0, TextScale);
}

// Shares as percentages on the y axis.
void PercentLabel(PLINT axis, PLFLT value, char* label, PLINT length, PLPointer)
{
    // PLplot calls this for each tick label while it is installed; a value of 0.25 gives "25%".
    if (axis == PL_Y_AXIS)
        std::snprintf(label, static_cast<size_t>(length), "%.0f%%", value * 100.0);
    else if (length > 0)
        label[0] = '\0';
}

// Arenas at x = 1..n, y from 0 to yMax.
void Window(size_t arenas, double yMax)
{
    plvpor(0.075, 0.985, 0.16, 0.96);
    // The x range is arenas + 0.2 wide and starts at 0.4. Axes works out its label positions from
    // these same numbers, so change both together.
    plwind(0.4, static_cast<double>(arenas) + 0.6, 0.0, yMax);
}

// Grid, axes, the arena names under their places and "missing" where an arena never played.
void Axes(const std::vector<ArenaSummary>& arenas, double yMax, const char* yLabel, bool percent = false)
{
    plcol0(GridColour);
    plwidth(0.6);
    plbox("", 0, 0, "g", 0, 0);
    plcol0(InkColour);
    plwidth(0.8);
    // The label function only takes effect through the "o" in the axis options, and it is removed
    // right after so that later axes get plain numbers.
    if (percent) plslabelfunc(PercentLabel, nullptr);
    plbox("b", 0, 0, percent ? "bnstvo" : "bnstv", 0, 0);
    plslabelfunc(nullptr, nullptr);
    plmtex("l", 4.2, 0.5, 0.5, yLabel);
    const double span = static_cast<double>(arenas.size()) + 0.2;
    for (size_t i = 0; i < arenas.size(); ++i) {
        const double x = static_cast<double>(i + 1);
        plcol0(InkColour);
        // plmtex wants a fraction of the axis length, not an x value. With 12 arenas the span is
        // 12.2, so the first name sits at 0.6 / 12.2, about 0.05.
        plmtex("b", 1.4, (x - 0.4) / span, 0.5, PlotText(arenas[i].arena).c_str());
        if (arenas[i].missing) plptex(x, yMax * 0.5, 0.0, 1.0, 0.5, "missing");
    }
}

} // namespace

std::string OutcomeChartSvg(const std::vector<ArenaSummary>& arenas)
{
    SvgPlot plot(1);
    Window(arenas.size(), 1.0);
    for (size_t i = 0; i < arenas.size(); ++i) {
        const double x = static_cast<double>(i + 1);
        // The bands are drawn before the axes and bars so that both stay visible on top of them.
        if (arenas[i].flag == ArenaSummary::Flag::TooHard) Rect(x - 0.5, x + 0.5, 0.0, 1.0, TooHardColour);
        if (arenas[i].flag == ArenaSummary::Flag::TooEasy) Rect(x - 0.5, x + 0.5, 0.0, 1.0, TooEasyColour);
    }
    Axes(arenas, 1.0, "share of rounds", true);
    for (size_t i = 0; i < arenas.size(); ++i) {
        const ArenaSummary& a = arenas[i];
        // Without this an unplayed arena would show a full bar of draws, since the draw part fills
        // whatever is left up to 1.
        if (a.rounds == 0) continue;
        const double x = static_cast<double>(i + 1);
        // With 6 wins, 3 defeats and 1 draw the parts run 0 to 0.6, 0.6 to 0.9 and 0.9 to 1.
        const double defeatTop = a.winRate + a.defeatRate;
        Rect(x - 0.32, x + 0.32, 0.0, a.winRate, WinColour);
        Rect(x - 0.32, x + 0.32, a.winRate, defeatTop, DefeatColour);
        Rect(x - 0.32, x + 0.32, defeatTop, 1.0, DrawColour);
    }
    return plot.Finish();
}

std::string RoundTimeChartSvg(const std::vector<ArenaSummary>& arenas)
{
    // Starting at 1 keeps the axis from collapsing when no round was played. The tenth added below
    // leaves room above the top whisker: 40 s gives an axis up to 44.
    double longest = 1.0;
    for (const ArenaSummary& a : arenas)
        longest = std::max(longest, static_cast<double>(a.time.max));
    const double yMax = longest * 1.1;
    SvgPlot plot(2);
    Window(arenas.size(), yMax);
    Axes(arenas, yMax, "round time (s)");
    for (size_t i = 0; i < arenas.size(); ++i) {
        const ArenaSummary::Spread& t = arenas[i].time;
        if (arenas[i].rounds == 0) continue;
        const double x = static_cast<double>(i + 1);
        // The box left of the arena's place, its rounds' dots right of it.
        const double box = x - 0.14;
        Rect(box - 0.2, box + 0.2, t.lowerQuartile, t.upperQuartile, BoxColour);
        Line(box, t.min, box, t.lowerQuartile, InkColour, 1.0);
        Line(box, t.upperQuartile, box, t.max, InkColour, 1.0);
        Line(box - 0.08, t.min, box + 0.08, t.min, InkColour, 1.0);
        Line(box - 0.08, t.max, box + 0.08, t.max, InkColour, 1.0);
        Line(box - 0.2, t.median, box + 0.2, t.median, HeroColour, 2.4);
        Dots(x, arenas[i].roundTimes);
    }
    return plot.Finish();
}

std::string CutsChartSvg(const std::vector<ArenaSummary>& arenas)
{
    double most = 1.0;
    for (const ArenaSummary& a : arenas)
        most = std::max({most, a.heroCuts, a.enemyCuts});
    const double yMax = most * 1.15;
    SvgPlot plot(3);
    Window(arenas.size(), yMax);
    Axes(arenas, yMax, "parts cut per round");
    for (size_t i = 0; i < arenas.size(); ++i) {
        const ArenaSummary& a = arenas[i];
        if (a.rounds == 0) continue;
        const double x = static_cast<double>(i + 1);
        // The two bars leave a gap of 0.04 centred on the arena's place.
        Rect(x - 0.34, x - 0.02, 0.0, a.heroCuts, HeroColour);
        Rect(x + 0.02, x + 0.34, 0.0, a.enemyCuts, EnemyColour);
    }
    return plot.Finish();
}
