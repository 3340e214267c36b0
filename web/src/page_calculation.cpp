#include "page_calculation.h"

#include "answer_counts.h"
#include "calculate_scores.h"
#include "decimal_mark.h"
#include "error_text.h"
#include "errors.h"
#include "parse_net.h"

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

constexpr std::string_view kOverflowHint =
    "Bu netlerle puan hesaplanamıyor: sayılar çok büyük. Daha küçük netler yazın.";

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

PageResult Failure(std::string_view message, std::string hint) {
    PageResult result;
    result.failed = true;
    result.message = shell::ErrorBoxText(message);
    result.hint = std::move(hint);
    return result;
}

}  // namespace

std::string_view MarkForNet(std::string_view text, std::string_view pageMark) {
    if (pageMark.empty() || text.find(pageMark) != std::string_view::npos) return pageMark;
    const std::string_view other = OtherMark(pageMark);
    return text.find(other) != std::string_view::npos ? other : pageMark;
}

std::string MarkNote(std::string_view pageMark) {
    SetDecimalMark(pageMark);
    const std::string& mark = DecimalMark();
    return "Ondalık ayırıcı: " + NamedMark(mark) + "; netler " + NamedMark(OtherMark(mark)) + " ile de yazılabilir.";
}

PageResult CalculateNets(const std::array<std::string_view, 3>& nets, std::string_view pageMark) {
    SetDecimalMark(pageMark);
    const std::string& mark = DecimalMark();  // the page's mark as the engine took it
    PageResult result;
    try {
        CalculateScoresFromNets(
            [&](int field) {
                const std::string_view text = nets.at(static_cast<std::size_t>(field - 1));
                return ParseNet(text, MarkForNet(text, mark));
            },
            [&](int field, const std::string& text) { result.scores.at(static_cast<std::size_t>(field - 1)) = text; });
    } catch (const EConvertError& error) {
        return Failure(error.message(), ConversionHint(mark));
    } catch (const Exception& error) {
        return Failure(error.message(), std::string(kOverflowHint));
    }
    return result;
}

PageResult CalculateAnswers(const std::array<std::string_view, 6>& counts, std::string_view pageMark) {
    SetDecimalMark(pageMark);
    std::array<std::string, 3> nets;
    try {
        nets = NetsFromAnswers(counts, DecimalMark());
    } catch (const EAnswerCount& error) {
        return Failure(error.TurkishMessage(), AnswerCountHint());
    }
    PageResult result = CalculateNets({nets[0], nets[1], nets[2]}, pageMark);
    if (!result.failed) result.nets = std::move(nets);
    return result;
}

}  // namespace tavlora::web
