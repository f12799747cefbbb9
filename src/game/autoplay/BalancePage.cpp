/*
 * Assembles the balance report as one string of XHTML. BalancePageHtml counts what was played,
 * collects notes about anything that differs from the request, then appends the head, the summary
 * line, the callout, the charts and the table in page order. The helpers return finished fragments
 * that are joined without further escaping, so names taken from the level table pass through
 * Escape where they are inserted. Colours reach the style sheet from BalancePalette, the source
 * the charts use too.
 */
#include "game/autoplay/BalancePage.h"

#include "game/autoplay/BalanceCharts.h"
#include "game/autoplay/BalancePalette.h"

#include <fmt/format.h>

namespace {

// Works in a single pass over the input, so the ampersands it writes are not escaped a second
// time. Quotes are covered as well because arena names also land inside attribute values.
std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Takes a share from 0 to 1: 0.125 becomes "12.5%".
std::string Percent(double rate) { return fmt::format("{:.1f}%", rate * 100.0); }

std::string StyleSheet()
{
    namespace P = BalancePalette;
    // fmt reads single braces as placeholders, so each literal CSS brace is doubled. A new rule
    // with single braces would make the formatting fail. The palette's hex strings become CSS
    // variables, which the chips and table cells refer to by name.
    return fmt::format(R"(
:root {{ --ink: {ink}; --muted: #6b7280; --rule: {grid}; --win: {win}; --defeat: {defeat}; --draw: {draw};
  --hero: {hero}; --enemy: {enemy}; --hard: {hard}; --easy: {easy}; --box: {box}; }}
* {{ box-sizing: border-box; }}
body {{ margin: 0; background: #f6f7f9; color: var(--ink);
  font: 15px/1.5 "DejaVu Sans", "Segoe UI", system-ui, sans-serif; }}
main {{ max-width: 1080px; margin: 0 auto; padding: 32px 28px 48px; }}
h1 {{ font-size: 26px; margin: 0 0 4px; letter-spacing: -0.01em; }}
h2 {{ font-size: 17px; margin: 0 0 10px; }}
.meta {{ color: var(--muted); margin: 0 0 22px; }}
section {{ background: #fff; border: 1px solid var(--rule); border-radius: 10px; padding: 18px 22px;
  margin: 0 0 18px; }}
.callout p {{ margin: 4px 0; }}
.callout .hard {{ color: var(--defeat); font-weight: 600; }}
.callout .easy {{ color: var(--hero); font-weight: 600; }}
.legend {{ color: var(--muted); font-size: 13px; margin: 6px 0 0; }}
.chip {{ display: inline-block; width: 11px; height: 11px; border-radius: 2px; margin: 0 5px 0 12px;
  vertical-align: -1px; }}
.chip:first-child {{ margin-left: 0; }}
.chip.win {{ background: var(--win); }} .chip.defeat {{ background: var(--defeat); }}
.chip.draw {{ background: var(--draw); }} .chip.hero {{ background: var(--hero); }}
.chip.enemy {{ background: var(--enemy); }} .chip.hard {{ background: var(--hard); border: 1px solid var(--defeat); }}
.chip.easy {{ background: var(--easy); border: 1px solid var(--hero); }}
.chip.box {{ background: var(--box); border: 1px solid var(--ink); }}
figure {{ margin: 0; }}
figure svg {{ display: block; width: 100%; height: auto; }}
table {{ border-collapse: collapse; width: 100%; font-size: 14px; font-variant-numeric: tabular-nums; }}
th, td {{ padding: 6px 9px; border-bottom: 1px solid var(--rule); text-align: right; white-space: nowrap; }}
th {{ color: var(--muted); font-weight: 600; font-size: 12px; text-transform: uppercase; letter-spacing: 0.04em; }}
th.name, td.name {{ text-align: left; }}
td.note {{ text-align: left; white-space: normal; }}
td.win {{ color: var(--win); }} td.defeat {{ color: var(--defeat); }} td.draw {{ color: #a87607; }}
tr.too-hard td {{ background: var(--hard); }}
tr.too-easy td {{ background: var(--easy); }}
tr.missing td {{ color: var(--muted); font-style: italic; }}
footer {{ color: var(--muted); font-size: 13px; }}
)",
                       fmt::arg("ink", P::Ink.hex), fmt::arg("grid", P::Grid.hex), fmt::arg("win", P::Win.hex),
                       fmt::arg("defeat", P::Defeat.hex), fmt::arg("draw", P::Draw.hex), fmt::arg("hero", P::Hero.hex),
                       fmt::arg("enemy", P::Enemy.hex), fmt::arg("hard", P::TooHard.hex),
                       fmt::arg("easy", P::TooEasy.hex), fmt::arg("box", P::Box.hex));
}

// Returns a clause, not a sentence: the caller puts it after the seed and adds the full stop. It
// already holds a character reference, so it must not go through Escape. The scatter is only
// mentioned for the aiming strategy.
std::string BotText(const BalanceOptions& options)
{
    if (options.strategy == DuelBot::Strategy::Miss) return "the bot strikes high above both fighters";
    return fmt::format("the bot chops through the enemy's neck and chest, each stroke moved by up to {:.2f} m and "
                       "turned by up to {:.0f}&#176; as a player's would be",
                       options.scatter.offset, options.scatter.tiltDegrees);
}

// Writes one paragraph per flagged arena, in table order. The flag and the others' median both
// come from SummarizeBalance, so this only words the verdict and does not judge again.
std::string Callout(const std::vector<ArenaSummary>& arenas)
{
    std::string lines;
    for (const ArenaSummary& a : arenas) {
        if (a.flag == ArenaSummary::Flag::None) continue;
        const bool hard = a.flag == ArenaSummary::Flag::TooHard;
        // Levels are stored from 0 and shown from 1, here and in the table.
        lines += fmt::format("<p><span class=\"{}\">{}</span> &#8212; {} (level {}) is won in {} of its rounds; the "
                             "other arenas' median is {}.</p>\n",
                             hard ? "hard" : "easy", hard ? "Too hard" : "Too easy", Escape(a.arena), a.level + 1,
                             Percent(a.winRate), Percent(a.othersWinRate));
    }
    if (lines.empty()) lines = "<p>No arena's win rate stands far from the others'.</p>\n";
    // The thresholds in the legend are computed from the constant that sets the flags, so the text
    // follows when it changes.
    return fmt::format("<section class=\"callout\">\n<h2>At a glance</h2>\n{}<p class=\"legend\">"
                       "<span class=\"chip hard\"></span>too hard: a win rate more than {:.0f} points below the median "
                       "of the other arenas; <span class=\"chip easy\"></span>too easy: more than {:.0f} points above "
                       "it.</p>\n</section>\n",
                       lines, FarFromTheRest * 100.0, FarFromTheRest * 100.0);
}

std::string Row(const ArenaSummary& a)
{
    // Level and name fill two of the table's eleven columns and the note spans the other nine.
    // Adding a column means raising this span along with the header in Table and the cells of a
    // played row.
    if (a.missing)
        return fmt::format("<tr class=\"arena missing\" data-arena=\"{0}\"><td>{1}</td><td class=\"name\">{0}</td>"
                           "<td class=\"note\" colspan=\"9\">missing: Levels/{0} was not found, so it was not "
                           "played</td></tr>\n",
                           Escape(a.arena), a.level + 1);
    // The leading space separates the flag's class from "arena" in the attribute; an unflagged row
    // adds nothing.
    const char* rowClass = a.flag == ArenaSummary::Flag::TooHard   ? " too-hard"
                           : a.flag == ArenaSummary::Flag::TooEasy ? " too-easy"
                                                                   : "";
    // The placeholders are filled by position, so a new cell needs its argument at the same place
    // in the list. The data-rate attributes carry the share with six decimals beside the rounded
    // text: one win in three rounds gives 0.333333 and "33.3%".
    return fmt::format("<tr class=\"arena{}\" data-arena=\"{}\"><td>{}</td><td class=\"name\">{}</td><td>{}</td>"
                       "<td class=\"rate win\" data-rate=\"{:.6f}\">{}</td>"
                       "<td class=\"rate defeat\" data-rate=\"{:.6f}\">{}</td>"
                       "<td class=\"rate draw\" data-rate=\"{:.6f}\">{}</td>"
                       "<td>{:.2f} s</td><td>{:.2f}&#8211;{:.2f} s</td><td>{:.2f}</td><td>{:.2f}</td>"
                       "<td class=\"note\">{}</td></tr>\n",
                       rowClass, Escape(a.arena), a.level + 1, Escape(a.arena), a.rounds, a.winRate, Percent(a.winRate),
                       a.defeatRate, Percent(a.defeatRate), a.drawRate, Percent(a.drawRate), a.time.median,
                       a.time.lowerQuartile, a.time.upperQuartile, a.heroCuts, a.enemyCuts, FlagName(a.flag));
}

std::string Table(const std::vector<ArenaSummary>& arenas)
{
    std::string rows;
    for (const ArenaSummary& a : arenas)
        rows += Row(a);
    // The header cells must stay in the order in which Row writes its cells.
    return "<section>\n<h2>Per arena</h2>\n<table>\n<thead><tr><th>Level</th><th class=\"name\">Arena</th>"
           "<th>Rounds</th><th>Win</th><th>Defeat</th><th>Draw</th><th>Median time</th><th>Middle half</th>"
           "<th>Hero cuts</th><th>Enemy cuts</th><th class=\"name\">Note</th></tr></thead>\n<tbody>\n" +
           rows + "</tbody>\n</table>\n</section>\n";
}

// The title, drawing and legend go in as they are, so callers pass ready markup. The drawing has
// to be a bare SVG element, since an XML prolog is not allowed in the middle of a page. If PLplot
// produced nothing, the section still appears with its title and legend but no picture.
std::string Chart(const char* title, const std::string& svg, const std::string& legend)
{
    return fmt::format("<section>\n<h2>{}</h2>\n<figure class=\"chart\">\n{}\n<figcaption class=\"legend\">{}"
                       "</figcaption>\n</figure>\n</section>\n",
                       title, svg, legend);
}

} // namespace

std::string BalancePageHtml(const BalanceRun& run, const std::vector<ArenaSummary>& arenas,
                            const BalanceOptions& options)
{
    // Rounds are counted from the summaries, not computed as plays times arenas, so missing arenas
    // and a run cut short are reflected. With 12 arenas, one of them missing, and 5 plays each, a
    // full run gives 55.
    int rounds = 0, missing = 0;
    for (const ArenaSummary& a : arenas) {
        rounds += a.rounds;
        missing += a.missing;
    }
    std::string notes;
    // True only when the request was cut down, for example 1500 asked and 1000 played. A request
    // below one is raised to one and gets no note.
    if (options.plays > run.plays)
        notes += fmt::format("<p>{} plays per arena were asked for; a run plays at most {}.</p>\n", options.plays,
                             run.plays);
    if (missing > 0)
        notes += fmt::format("<p>{} of the table's arenas {} missing from the content and {} not played.</p>\n",
                             missing, missing == 1 ? "is" : "are", missing == 1 ? "was" : "were");
    if (!run.complete) notes += "<p>The run was cut short: the figures cover only the rounds played.</p>\n";

    // The page is declared as XHTML, so it has to stay well-formed XML: empty elements are closed
    // with a slash, and special characters are written as numeric references instead of HTML's
    // named ones.
    std::string page = "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
                       "<meta charset=\"utf-8\" />\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n"
                       "<title>Stroke Duel &#8212; arena balance</title>\n<style>" +
                       StyleSheet() + "</style>\n</head>\n<body>\n<main>\n<h1>Arena balance</h1>\n";
    // The plays are the number planned per arena, while the rounds are those really played.
    page += fmt::format("<p class=\"meta\">Level table <b>{}</b>: {} arenas, {} plays each from a fresh save, {} "
                        "rounds in all, seed {}; {}.</p>\n",
                        Escape(run.levelTable), arenas.size(), run.plays, rounds, options.seed, BotText(options));
    page += Callout(arenas);
    page += Chart("Outcomes", OutcomeChartSvg(arenas),
                  "<span class=\"chip win\"></span>win <span class=\"chip defeat\"></span>defeat "
                  "<span class=\"chip draw\"></span>draw <span class=\"chip hard\"></span>too hard "
                  "<span class=\"chip easy\"></span>too easy");
    page += Table(arenas);
    page += Chart("Round time", RoundTimeChartSvg(arenas),
                  "<span class=\"chip box\"></span>the middle half of the rounds, the line at the median; whiskers "
                  "reach the shortest and the longest round; beside it each round as a dot: "
                  "<span class=\"chip win\"></span>win <span class=\"chip defeat\"></span>defeat "
                  "<span class=\"chip draw\"></span>draw (game seconds from the arena's start to the result)");
    page += Chart("Parts cut per round", CutsChartSvg(arenas),
                  "<span class=\"chip hero\"></span>hero <span class=\"chip enemy\"></span>enemy &#8212; limbs and "
                  "heads each fighter lost, on average");
    // Without notes the footer is left out altogether.
    if (!notes.empty()) page += "<footer>\n" + notes + "</footer>\n";
    page += "</main>\n</body>\n</html>";
    return page;
}
