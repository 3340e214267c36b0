/*
 * Turns a parsed request into a question for the search and prints the answer. ReadTargetQuestion
 * comes first, because ReportTarget needs its result, and it turns a conversion failure into a
 * usage error. ReportTarget sends answer lines to `out` and messages to `error`, and its status
 * tells the caller which case occurred.
 */
#include "target_report.h"

#include <cstddef>

#include "answer_counts.h"
#include "arguments.h"
#include "errors.h"

namespace tavlora::cli {

TargetQuestion ReadTargetQuestion(const TargetRequest& request, std::string_view decimalMark) {
    try {
        return TargetQuestion{request.kind, ReadTarget(request.score, decimalMark), request.section};
    } catch (const EConvertError& failure) {
        throw UsageError("--target " + request.written + ": " + failure.Message());
    }
}

TargetStatus ReportTarget(const TargetRequest& request, const TargetQuestion& question,
                          const std::array<std::string, 3>& nets, std::string_view decimalMark, const WriteText& out,
                          const WriteText& error, Language language) {
    const std::string_view mark = decimalMark;
    TargetAnswer answer;
    try {
        answer = FindTargetNet(question, {nets[0], nets[1], nets[2]}, mark);
    } catch (const Exception& failure) {
        // Nothing has gone to `out` yet, so a failed calculation leaves no partial answer behind.
        error(failure.Message());
        return TargetStatus::CalculationError;
    }

    const std::string netLabel = NetLabel(request.section);
    // Score kinds are taken to count from 1 and the labels from 0, so kind 1 reads label 0.
    const std::string& scoreLabel = ScoreLabels().at(static_cast<std::size_t>(request.kind) - 1);
    if (answer.outcome == TargetOutcome::Unreachable) {
        error(Say(language, MessageId::TargetUnreachable,
                  {request.written, netLabel, answer.net, scoreLabel,
                   answer.scores.at(static_cast<std::size_t>(request.kind) - 1)}));
        return TargetStatus::Unreachable;
    }
    out(LabelledLine(netLabel, answer.net));
    for (std::size_t k = 0; k < answer.scores.size(); ++k) out(LabelledLine(ScoreLabels().at(k), answer.scores[k]));
    if (answer.fewestCorrect) {
        out(LabelledLine(std::string(SectionName(request.section)) + " Doğru",
                         std::to_string(*answer.fewestCorrect) + " (yanlışsız)"));
    }
    // This is a note beside the answer lines already written, so the status stays Answered.
    if (answer.outcome == TargetOutcome::ReachedAtLowest) {
        error(Say(language, MessageId::TargetReachedAtLowest, {request.written, netLabel, answer.net}));
    }
    return TargetStatus::Answered;
}

}  // namespace tavlora::cli
