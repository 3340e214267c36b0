#include "page_target.h"

#include <cstddef>
#include <initializer_list>

#include "answer_counts.h"
#include "calculate_scores.h"
#include "decimal_mark.h"
#include "error_text.h"
#include "errors.h"
#include "io_slots.h"
#include "parse_net.h"
#include "quarter_nets.h"
#include "section_sweep.h"
#include "target_net.h"
#include "window_design.h"

namespace tavlora::web {
namespace {

// The window's label of score `kind` (1..3, in the order of ScoreKind), from the window design.
std::string_view ScoreLabel(int kind) { return design::FieldLabelText(design::Role::OutputScore, kind); }

// One text from its parts: one call instead of a chain of additions, which
// the WebAssembly build would otherwise expand at every use.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

// The label of a section's net, from the window design.
std::string_view NetLabelOf(Section section) {
    return design::FieldLabelText(design::Role::InputNet, static_cast<int>(section));
}

ReadNetValue GivenNets(const std::array<std::string_view, 3>& nets, const std::string& mark) {
    return [&nets, &mark](int field) {
        const std::string_view text = nets.at(static_cast<std::size_t>(field - 1));
        return ParseNet(text, MarkForNet(text, mark));
    };
}

// The given nets checked by the page's own calculation, with the sought
// net at 0: a bad one fails exactly as it fails in the "Net" mode.
PageResult CheckGivenNets(Section section, std::array<std::string_view, 3> nets, std::string_view pageMark) {
    nets.at(static_cast<std::size_t>(section) - 1) = "0";
    return CalculateNets(nets, pageMark);
}

// Turns `result` into a failure. A function of its own, not a PageResult
// built and moved, because each move of the result's nine texts costs the
// WebAssembly download its code again.
void Fail(PageResult& result, std::string message, std::string hint, std::string_view engineMessage,
          std::vector<int> fields) {
    result.failed = true;
    result.scores = {};
    result.message = std::move(message);
    result.hint = std::move(hint);
    result.engineMessage = shell::ErrorBoxText(engineMessage);
    result.fieldsInError = std::move(fields);
}

}  // namespace

TargetPageResult CalculateTarget(int kind, int section, std::string_view target,
                                 const std::array<std::string_view, 3>& nets, std::string_view pageMark) {
    const Section sought = kSections.at(static_cast<std::size_t>(section - 1));
    TargetPageResult result;
    PageResult& calculation = result.calculation;
    result.netLabel = NetLabelOf(sought);
    result.correctLabel = Concat({SectionName(sought), " Doğru"});
    calculation = CheckGivenNets(sought, nets, pageMark);
    if (calculation.failed) return result;

    // The page's mark as the engine takes one; passed on explicitly.
    const std::string mark = DecimalMarkFromSymbol(pageMark);
    TargetQuestion question{static_cast<ScoreKind>(kind), {}, sought};
    TargetAnswer answer;
    try {
        question.target = ReadTarget(target, MarkForNet(target, mark));
    } catch (const EConvertError& error) {
        result.outcome = TargetPageOutcome::BadTarget;
        Fail(calculation, Concat({"Hedef puan: '", target, "' bir sayı değil."}),
             Concat({"Hedef puanı rakamlarla yazın, örneğin 70 ya da 72", mark, "5."}), error.Message(),
             {slots::kInTarget});
        return result;
    }
    // The given nets gave scores above, so the steps give theirs too; what
    // the search could still raise is no error of the form's.
    answer = FindTargetNet(question, GivenNets(nets, mark), mark);
    result.target = ExtendedToDouble(question.target).value;
    result.quarters = answer.quarters;
    const std::string_view scoreLabel = ScoreLabel(kind);
    if (answer.outcome == TargetOutcome::Unreachable) {
        result.outcome = TargetPageOutcome::Unreachable;
        Fail(calculation,
             Concat({"Hedefe ulaşılamıyor: ", result.netLabel, " ", answer.net, " iken ", scoreLabel, " ",
                     answer.scores.at(static_cast<std::size_t>(kind - 1)), "."}),
             "Öteki netleri artırın ya da daha düşük bir hedef yazın.", {}, {});
        calculation.engineMessage.clear();
        return result;
    }
    if (answer.outcome == TargetOutcome::ReachedAtLowest) {
        result.note = Concat({scoreLabel, " ", target, " hedefine en düşük ", result.netLabel, " (", answer.net,
                              ") ile de ulaşılıyor."});
    }
    result.outcome = TargetPageOutcome::Reached;
    result.net = std::move(answer.net);
    calculation.scores = std::move(answer.scores);
    if (answer.fewestCorrect) result.correct = Concat({std::to_string(*answer.fewestCorrect), " (yanlışsız)"});
    return result;
}

ScoreCurve CalculateScoreCurve(int section, int kind, const std::array<std::string_view, 3>& nets,
                               std::string_view pageMark) {
    const Section stepped = kSections.at(static_cast<std::size_t>(section - 1));
    ScoreCurve curve;
    const std::string mark = DecimalMarkFromSymbol(pageMark);
    const ReadNetValue given = GivenNets(nets, mark);
    SectionSweep sweep(stepped, given, mark);
    std::array<std::string, 3> lowest;
    std::array<std::string, 3> highest;
    const auto add = [&curve](double value) { curve.points.at(curve.count++) = value; };
    for (long quarters = sweep.LowestQuarters(); quarters <= sweep.HighestQuarters(); ++quarters) {
        const std::array<std::string, 3> scores = sweep.ScoresAt(quarters);
        add(ValueOf(sweep.NetText(quarters), mark));
        for (const std::string& score : scores) add(ValueOf(score, mark));
        if (quarters == sweep.LowestQuarters()) lowest = scores;
        highest = scores;
    }
    // "Sözel Net -20 iken Sayısal Puan 12,340, Sözel Puan ...; 80 iken ...".
    const auto end = [&](long quarters, const std::array<std::string, 3>& scores) {
        std::string text = Concat({sweep.NetText(quarters), " iken "});
        for (std::size_t k = 0; k < scores.size(); ++k) {
            if (kind != 0 && static_cast<int>(k) != kind - 1) continue;
            if (text.back() != ' ') text += ", ";
            text += Concat({ScoreLabel(static_cast<int>(k) + 1), " ", scores[k]});
        }
        return text;
    };
    curve.description = Concat({NetLabelOf(stepped), " ", end(sweep.LowestQuarters(), lowest), "; ",
                                end(sweep.HighestQuarters(), highest), "."});
    return curve;
}

}  // namespace tavlora::web
