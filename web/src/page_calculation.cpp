#include "page_calculation.h"

#include <algorithm>

#include "answer_counts.h"
#include "calculate_scores.h"
#include "decimal_mark.h"
#include "error_text.h"
#include "errors.h"
#include "extended.h"
#include "parse_net.h"
#include "window_design.h"

namespace tavlora::web {
namespace {

// "virgül (,)", "nokta (.)", or the mark alone for any other.
std::string NamedMark(std::string_view mark) {
    const std::string text(mark);
    if (text == ",") return "virgül (,)";
    if (text == ".") return "nokta (.)";
    return "\u201C" + text + "\u201D";
}

// The other of '.' and ',' that MarkForNet accepts besides the page's mark.
std::string_view OtherMark(std::string_view pageMark) { return pageMark == "." ? "," : "."; }

std::string ConversionHint(std::string_view pageMark) {
    return "Neti rakamlarla yazın; ondalık ayırıcı " + NamedMark(pageMark) + ", örneğin 12" + std::string(pageMark) +
           "5.";
}

constexpr std::string_view kOverflowHint = "Daha küçük netler yazın.";

// "Sayısal 2 Net": the window's label of net field `field` (1..3).
std::string FieldName(int field) {
    const auto controls = design::Controls();
    const auto label = std::find_if(controls.begin(), controls.end(), [&](const design::ControlDesign& control) {
        return control.role == design::Role::FieldLabel && control.index == field;
    });
    return label == controls.end() ? "Net " + std::to_string(field) : std::string(label->text);
}

// What the engine said of a net text, in Turkish, naming the field.
std::string ConversionMessage(int field, std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return FieldName(field) + ": boş; bir net yazın.";
    return FieldName(field) + ": '" + std::string(text) + "' bir sayı değil.";
}

// "... toplamı Sayısal 1 ve Sayısal 2'de 40, Sözel'de 80 soruyu aşamaz." from the layout.
std::string AnswerCountHint() {
    const auto questions = [](Section section) {
        return std::string(SectionName(section)) + ": " + std::to_string(SectionQuestions(section));
    };
    return "Doğru ve yanlış sayılarını tam sayı olarak yazın; ikisinin toplamı bölümün soru "
           "sayısını aşamaz (" +
           questions(Section::Quantitative1) + ", " + questions(Section::Quantitative2) + ", " +
           questions(Section::Verbal) + ").";
}

PageResult Failure(std::string message, std::string hint, const Exception& error, std::vector<int> fields) {
    PageResult result;
    result.failed = true;
    result.message = std::move(message);
    result.hint = std::move(hint);
    result.engineMessage = shell::ErrorBoxText(error.Message());
    result.fieldsInError = std::move(fields);
    return result;
}

}  // namespace

double ValueOf(std::string_view text, std::string_view mark) { return ExtendedToDouble(ParseNet(text, mark)).value; }

std::string_view MarkForNet(std::string_view text, std::string_view pageMark) {
    if (pageMark.empty() || text.find(pageMark) != std::string_view::npos) return pageMark;
    const std::string_view other = OtherMark(pageMark);
    return text.find(other) != std::string_view::npos ? other : pageMark;
}

std::string MarkNote(std::string_view pageMark) {
    const std::string mark = DecimalMarkFromSymbol(pageMark);
    return "Ondalık ayırıcı: " + NamedMark(mark) + "; netler " + NamedMark(OtherMark(mark)) + " ile de yazılabilir.";
}

PageResult CalculateNets(const std::array<std::string_view, 3>& nets, std::string_view pageMark) {
    const std::string mark = DecimalMarkFromSymbol(pageMark);  // the page's mark as the engine takes it
    PageResult result;
    int lastRead = 0;  // the field the engine read last: the one a failure concerns
    try {
        CalculateScoresFromNets(
            [&](int field) {
                lastRead = field;
                const std::string_view text = nets.at(static_cast<std::size_t>(field - 1));
                return ParseNet(text, MarkForNet(text, mark));
            },
            [&](int field, const std::string& text) { result.scores.at(static_cast<std::size_t>(field - 1)) = text; },
            mark);
    } catch (const EConvertError& error) {
        return Failure(ConversionMessage(lastRead, nets.at(static_cast<std::size_t>(lastRead - 1))),
                       ConversionHint(mark), error, {lastRead - 1});
    } catch (const EOverflow& error) {
        // Before the last field is read, only that field's standard score can
        // have overflowed; after it, the scores that combine all three.
        // lastRead is set inside the reading callback, which cppcheck does not follow.
        // cppcheck-suppress knownConditionTrueFalse
        if (lastRead < 3) {
            return Failure(FieldName(lastRead) + ": bu net çok büyük, puan hesaplanamıyor.", std::string(kOverflowHint),
                           error, {lastRead - 1});
        }
        return Failure("Puanlar hesaplanamıyor: netler çok büyük.", std::string(kOverflowHint), error, {0, 1, 2});
    } catch (const Exception& error) {
        // No other error of the engine's arises from three nets; should one, it concerns no one field.
        return Failure("Puanlar hesaplanamıyor.", "", error, {});
    }
    for (std::size_t k = 0; k < 3; ++k) {
        result.netValues[k] = ValueOf(nets[k], MarkForNet(nets[k], mark));
        result.scoreValues[k] = ValueOf(result.scores[k], mark);
    }
    return result;
}

PageResult CalculateAnswers(const std::array<std::string_view, 6>& counts, std::string_view pageMark) {
    std::array<std::string, 3> nets;
    try {
        nets = NetsFromAnswers(counts, DecimalMarkFromSymbol(pageMark));
    } catch (const EAnswerCount& error) {
        // The counts' input slots: correct and wrong of each section in turn.
        const int correct = 2 * (static_cast<int>(error.FailedSection()) - 1);
        std::vector<int> fields;
        if (error.Counts() != CountInError::Wrong) fields.push_back(correct);
        if (error.Counts() != CountInError::Correct) fields.push_back(correct + 1);
        return Failure(shell::ErrorBoxText(error.TurkishMessage()), AnswerCountHint(), error, std::move(fields));
    }
    PageResult result = CalculateNets({nets[0], nets[1], nets[2]}, pageMark);
    if (!result.failed) result.nets = std::move(nets);
    return result;
}

}  // namespace tavlora::web
