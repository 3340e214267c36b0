/*
 * Holds the texts the program prints about itself and joins them on request. The English help is
 * put together from two parts, the usage and the details, so the usage can also be had alone; the
 * Turkish help is one text with its own usage lines at the top. An option named in the usage
 * therefore has to be kept the same in both usages and in both lists of details. Exit statuses,
 * separator words and encoding names are plain text here, so nothing in these strings follows by
 * itself when the code that acts on them changes.
 */
#include "help_text.h"

namespace tavlora::cli {

// Neighbouring string literals are joined with nothing between them, so each line has to bring its
// own line feed; without it two usage lines would run together. The seven blanks before the later
// lines are the width of "Usage: ", which puts the program names under each other. The last line
// ends with a line feed too, and HelpText() relies on it: the details open with another, and the
// two together make the blank line that parts them from the usage.
std::string UsageText() {
    return "Usage: tavlora-cli [--decimal-mark CHAR] [--] NET1 NET2 NET3\n"
           "       tavlora-cli --answers [--decimal-mark CHAR] [--] D1 Y1 D2 Y2 D3 Y3\n"
           "       tavlora-cli --batch [--answers] [BATCH OPTIONS] [FILE]\n"
           "       tavlora-cli --help | --version\n";
}

namespace {

// Follows the usage.
const char* const kEnglishDetails =
    "\n"
    "Estimates the three ALES scores (Sayısal Puan, Sözel Puan, Eşit Ağırlık P.)\n"
    "from the nets of \"Sayısal 1 Net\", \"Sayısal 2 Net\" and \"Sözel Net\", with the\n"
    "means and deviations of the 2008 exam. That exam had three tests:\n"
    "Sayısal-1 (40 questions), Sayısal-2 (40) and Sözel (80), and a net is\n"
    "doğru - yanlış/4. Today's exam has one 50-question Sayısal and one\n"
    "50-question Sözel test; these constants cannot estimate its scores.\n"
    "\n"
    "  NET1 NET2 NET3       print the three scores; on an error, the scores computed\n"
    "                       before it, then the message on stderr (exit 1)\n"
    "  --answers            correct (D) and wrong (Y) answers instead of nets: six\n"
    "                       whole numbers; the nets D - Y/4 are printed and\n"
    "                       calculated as typed nets. D + Y is at most 40, 40, 80\n"
    "  --decimal-mark CHAR  decimal mark for reading and writing, one character\n"
    "                       such as , or . (default: the locale's). Not a digit,\n"
    "                       sign, e, E, blank, control character or separator\n"
    "  -h, --help           this help; --version: the program's version\n"
    "  --                   end of options, for nets that begin with \"--\"\n"
    "\n"
    "Batch: --batch [FILE] reads FILE (standard input if absent or \"-\"), one\n"
    "candidate per line, as a spreadsheet saves it: fields separated by TAB, ';'\n"
    "or ',', the nets in the last three fields (six answer counts with --answers),\n"
    "name or number columns before them, perhaps a header line. Each line comes\n"
    "back with its fields, then the nets (--answers), the three scores and an\n"
    "error message (empty if none); a header gets the column names. Encoding,\n"
    "separator and line ends stay those of the input. Empty lines stay as they\n"
    "are. Exit 0 if every line computed, 1 if any failed, 2 on bad usage or an\n"
    "unreadable or unwritable file.\n"
    "  --separator tab|semicolon|comma   field separator (default: from the first\n"
    "                       line: TAB, else ';', else ',' unless the mark is ',')\n"
    "  --encoding utf-8|utf-16le|utf-16be|windows-1254   the file's encoding\n"
    "                       (default: its byte order mark, else UTF-8 if its bytes\n"
    "                       are valid UTF-8, else windows-1254)\n"
    "  --header, --no-header  whether the first line is a header (default: when\n"
    "                       none of its net fields reads as a number)\n"
    "  --columns N,N,N      the net fields by number from 1 (six with --answers);\n"
    "                       every field of the line is then carried through\n"
    "  --scores-only        the form for scripts: lines of exactly three\n"
    "                       TAB-separated nets, bytes as they stand; per line four\n"
    "                       TAB-separated fields: the three scores (empty where not\n"
    "                       reached) and the message, in UTF-8 with LF\n";

// The whole help, usage included, so HelpText() puts nothing before it. The later usage lines are
// indented by ten blanks, the width of "Kullanım: ". Option names and the fixed words after them
// stay untranslated because they are typed that way, while placeholders such as İŞARET and DOSYA
// are Turkish and have to read the same in the usage and in the text below it. The paragraph on
// 12,5 and 12.5 is in this help only. The message it quotes is left in English: CalculateLine()
// hands on an Exception's text the same in either language.
const char* const kTurkishHelp =
    "Kullanım: tavlora-cli [--decimal-mark İŞARET] [--] NET1 NET2 NET3\n"
    "          tavlora-cli --answers [--decimal-mark İŞARET] [--] D1 Y1 D2 Y2 D3 Y3\n"
    "          tavlora-cli --batch [--answers] [TOPLU SEÇENEKLER] [DOSYA]\n"
    "          tavlora-cli --help | --version\n"
    "\n"
    "\"Sayısal 1 Net\", \"Sayısal 2 Net\" ve \"Sözel Net\" değerlerinden üç ALES puanını\n"
    "(Sayısal Puan, Sözel Puan, Eşit Ağırlık P.) 2008 sınavının ortalama ve\n"
    "standart sapmalarıyla tahmin eder. O sınavda üç test vardı: Sayısal-1 (40\n"
    "soru), Sayısal-2 (40) ve Sözel (80); net, doğru - yanlış/4'tür. Bugünkü\n"
    "sınavda 50 soruluk bir Sayısal ve 50 soruluk bir Sözel test vardır; bu\n"
    "sabitler onun puanlarını tahmin edemez.\n"
    "\n"
    "Türkçe ayarlarda net virgülle yazılır (12,5). \"is not a valid floating point\n"
    "value\" iletisi çoğunlukla öteki işaretin (12.5) yazıldığı anlamına gelir.\n"
    "\n"
    "  NET1 NET2 NET3       üç puanı yazar; hata olursa ondan önce hesaplanan\n"
    "                       puanları, sonra iletiyi standart hataya yazar (çıkış 1)\n"
    "  --answers            net yerine doğru (D) ve yanlış (Y) sayıları: altı tam\n"
    "                       sayı; D - Y/4 netleri yazılır ve yazılmış net gibi\n"
    "                       hesaplanır. D + Y en çok 40, 40, 80 olabilir\n"
    "  --decimal-mark İŞARET  okuma ve yazmada ondalık işareti, tek karakter,\n"
    "                       örneğin , ya da . (varsayılan: yerel ayarınki). Rakam,\n"
    "                       işaret (+ -), e, E, boşluk, denetim karakteri ya da\n"
    "                       alan ayırıcısı olamaz\n"
    "  -h, --help           bu yardım; --version: programın sürümü\n"
    "  --                   seçeneklerin sonu (\"--\" ile başlayan netler için)\n"
    "\n"
    "Toplu hesap: --batch [DOSYA], DOSYA'yı (yoksa ya da \"-\" ise standart girdiyi)\n"
    "okur; her satırda bir aday, bir tablo programının kaydettiği gibi: TAB, ';'\n"
    "ya da ',' ile ayrılmış alanlar, son üç alanda netler (--answers ile altı\n"
    "doğru/yanlış sayısı), önlerinde ad ya da numara sütunları, belki bir başlık\n"
    "satırı. Her satır kendi alanlarıyla, ardından netler (--answers), üç puan ve\n"
    "hata iletisiyle (yoksa boş) geri yazılır; başlığa sütun adları eklenir.\n"
    "Kodlama, ayırıcı ve satır sonları girdininkilerdir. Boş satırlar olduğu gibi\n"
    "kalır. Çıkış 0: her satır hesaplandı, 1: bir satır hata verdi, 2: yanlış\n"
    "kullanım ya da okunamayan veya yazılamayan dosya.\n"
    "  --separator tab|semicolon|comma   alan ayırıcısı (varsayılan: ilk satırdan:\n"
    "                       TAB, yoksa ';', yoksa ondalık işareti ',' değilse ',')\n"
    "  --encoding utf-8|utf-16le|utf-16be|windows-1254   dosyanın kodlaması\n"
    "                       (varsayılan: bayt sırası işareti, yoksa baytlar geçerli\n"
    "                       UTF-8 ise UTF-8, değilse windows-1254)\n"
    "  --header, --no-header  ilk satır başlık mı (varsayılan: net alanlarının\n"
    "                       hiçbiri sayı olarak okunmuyorsa)\n"
    "  --columns N,N,N      net alanlarının 1'den başlayan numaraları (--answers\n"
    "                       ile altı); satırın bütün alanları olduğu gibi aktarılır\n"
    "  --scores-only        betikler için biçim: tam üç TAB ile ayrılmış net, baytlar\n"
    "                       olduğu gibi; her satır için TAB ile ayrılmış dört alan:\n"
    "                       üç puan (ulaşılmadıysa boş) ve ileti, UTF-8 ve LF ile\n";

}  // namespace

// Only Language::Turkish selects the Turkish text; any other value gets the English one, so a
// language added to the enum would fall back to English here without an error. The English details
// are a plain character pointer, and the plus appends them to the string that UsageText() returns,
// which is how the usage comes to open the help. The result is a new string at each call, owned by
// the caller.
std::string HelpText(Language language) {
    return language == Language::Turkish ? std::string(kTurkishHelp) : UsageText() + kEnglishDetails;
}

}  // namespace tavlora::cli
