// Every message that tavlora-cli writes in its own words, in English and in
// Turkish: one line each, X(Name, "English", "Türkçe"). {1}, {2}, ... stand
// for the message's arguments, in the order the code passes them, so that
// each language puts them where its word order wants them. Adding a message
// is adding its line here (and to the manual pages' list, which a test
// holds to this table); messages.h turns the list into MessageId and the two
// texts. The engine's messages (a net that is no number, an overflow) are not
// here: they are the window's texts and stay the same in every language.
#pragma once

// clang-format off
#define TAVLORA_CLI_MESSAGES(X)                                                                                        \
    /* The command line */                                                                                             \
    X(Usage,                                                                                                           \
      "Usage: tavlora-cli [--decimal-mark CHAR] [--] NET1 NET2 NET3\n"                                                 \
      "       tavlora-cli --answers [--decimal-mark CHAR] [--] D1 Y1 D2 Y2 D3 Y3\n"                                    \
      "       tavlora-cli --target KIND=SCORE [--decimal-mark CHAR] [--]\n"                                            \
      "                   NET1 NET2 NET3\n"                                                                            \
      "       tavlora-cli --batch [--answers] [BATCH OPTIONS] [FILE]\n"                                                \
      "       tavlora-cli --help | --version\n",                                                                       \
      "Kullanım: tavlora-cli [--decimal-mark İŞARET] [--] NET1 NET2 NET3\n"                                            \
      "          tavlora-cli --answers [--decimal-mark İŞARET] [--] D1 Y1 D2 Y2 D3 Y3\n"                               \
      "          tavlora-cli --target TÜR=PUAN [--decimal-mark İŞARET] [--]\n"                                         \
      "                      NET1 NET2 NET3\n"                                                                         \
      "          tavlora-cli --batch [--answers] [TOPLU SEÇENEKLER] [DOSYA]\n"                                         \
      "          tavlora-cli --help | --version\n")                                                                    \
    X(UnknownOption, "unknown option {1}", "bilinmeyen seçenek {1}")                                                   \
    X(OptionNeedsValue, "{1} needs a value", "{1} bir değer ister")                                                    \
    X(OptionNeedsCharacter, "{1} needs a character", "{1} bir karakter ister")                                         \
    X(OptionNeedsFile, "{1} needs a file", "{1} bir dosya ister")                                                      \
    X(OptionNeedsTarget, "{1} needs KIND=SCORE", "{1} TÜR=PUAN ister")                                                 \
    X(TakesNoOtherArguments, "{1} takes no other arguments", "{1} başka argüman almaz")                                \
    X(NeedsBatch, "{1} needs --batch", "{1} yalnızca --batch ile kullanılır")                                          \
    X(DoesNotGoWith, "{1} does not go with {2}", "{1} ile {2} birlikte kullanılamaz")                                  \
    X(BatchTakesOneFile, "--batch takes at most one file", "--batch en çok bir dosya alır")                            \
    X(NotWithScoresOnly, "{1} does not go with --scores-only, whose lines are TAB-separated as they stand",            \
      "{1} --scores-only ile kullanılamaz: onun satırları olduğu gibi TAB ile ayrılır")                                \
    X(ExpectedNets, "expected three net texts, got {1}", "üç net bekleniyordu, verilen: {1}")                          \
    X(ExpectedAnswerCounts, "expected six answer counts, got {1}",                                                     \
      "altı doğru/yanlış sayısı bekleniyordu, verilen: {1}")                                                           \
    X(HeaderOptionsExclude, "--header and --no-header exclude each other",                                             \
      "--header ve --no-header birlikte verilemez")                                                                    \
    X(SeparatorWords, "--separator takes tab, semicolon or comma, got {1}",                                            \
      "--separator tab, semicolon ya da comma alır, verilen: {1}")                                                     \
    X(EncodingWords, "--encoding takes utf-8, utf-16le, utf-16be or windows-1254, got {1}",                            \
      "--encoding utf-8, utf-16le, utf-16be ya da windows-1254 alır, verilen: {1}")                                    \
    X(ColumnsNumbers, "--columns takes field numbers from 1 on, separated by commas, got {1}",                         \
      "--columns virgülle ayrılmış, 1'den başlayan alan numaraları alır, verilen: {1}")                                \
    X(ColumnsTwice, "--columns names field {1} twice", "--columns {1}. alanı iki kez veriyor")                         \
    X(ColumnsCount, "--columns needs {1} field numbers, got {2}", "--columns {1} alan numarası ister, verilen: {2}")   \
    X(SkipCount, "--skip takes a number of lines, got {1}", "--skip bir satır sayısı alır, verilen: {1}")              \
    X(TargetWords, "--target takes KIND=SCORE with KIND one of SAY, SOZ (or SÖZ) and EA, got '{1}'",                   \
      "--target TÜR=PUAN alır, TÜR SAY, SOZ (ya da SÖZ) veya EA olur, verilen: '{1}'")                                 \
    X(TargetOperands, "--target needs three nets, exactly one of them '?' (the net sought), got {1} with {2} '?'",     \
      "--target üç net ister, tam biri '?' (aranan net), verilen: {1}, {2} tanesi '?'")                                \
    /* The decimal mark */                                                                                             \
    X(MarkOneCharacter, "--decimal-mark needs exactly one character, got {1}",                                         \
      "--decimal-mark tam bir karakter ister, verilen: {1}")                                                           \
    X(MarkDigit, "--decimal-mark cannot be a digit, got {1}", "--decimal-mark rakam olamaz, verilen: {1}")             \
    X(MarkSign, "--decimal-mark cannot be a sign, got {1}", "--decimal-mark işaret (+ -) olamaz, verilen: {1}")        \
    X(MarkExponent, "--decimal-mark cannot be the exponent letter, got {1}",                                           \
      "--decimal-mark üs harfi olamaz, verilen: {1}")                                                                  \
    X(MarkBlank, "--decimal-mark cannot be a blank, got {1}", "--decimal-mark boşluk olamaz, verilen: {1}")            \
    X(MarkControl, "--decimal-mark cannot be a control character, got {1}",                                            \
      "--decimal-mark denetim karakteri olamaz, verilen: {1}")                                                         \
    X(MarkNotInEncoding, "the decimal mark '{1}' cannot be written in {2}",                                            \
      "ondalık işareti '{1}' {2} kodlamasında yazılamaz")                                                              \
    /* The least net (--target) */                                                                                     \
    X(TargetUnreachable, "{1} cannot be reached: with the full {2} of {3} the {4} is {5}",                             \
      "{1} ulaşılamaz: {2} tam {3} iken {4} {5}")                                                                      \
    X(TargetReachedAtLowest, "{1} is reached already at the lowest {2}, {3}",                                          \
      "{1} en düşük {2} ile, {3}, zaten ulaşılıyor")                                                                   \
    /* Files and streams */                                                                                            \
    X(CannotOpen, "cannot open {1}: {2}", "{1} açılamıyor: {2}")                                                       \
    X(CannotRead, "cannot read {1}: {2}", "{1} okunamıyor: {2}")                                                       \
    X(CannotWrite, "cannot write {1}: {2}", "{1} yazılamıyor: {2}")                                                    \
    X(CannotWriteOutput, "cannot write the output: {1}", "çıktı yazılamıyor: {1}")                                     \
    X(StandardInput, "standard input", "standart girdi")                                                               \
    X(StdinClosed, "cannot read the batch: standard input is closed", "toplu girdi okunamıyor: standart girdi kapalı") \
    X(StdoutClosed, "cannot write the output: standard output is closed",                                              \
      "çıktı yazılamıyor: standart çıktı kapalı")                                                                      \
    X(OutputIsInput,                                                                                                   \
      "the output goes into the input file {1}, which it would overwrite; write it elsewhere, or update the file in "  \
      "place with --output FILE",                                                                                      \
      "çıktı girdi dosyası {1} içine gidiyor ve onu bozar; başka bir yere yazın ya da dosyayı --output DOSYA ile "     \
      "yerinde güncelleyin")                                                                                           \
    X(TemporaryCopy, "cannot make a temporary copy of the input: {1}", "girdinin geçici kopyası yapılamıyor: {1}")     \
    X(OutOfMemory, "out of memory", "bellek yetmiyor")                                                                 \
    X(UnknownError, "unknown error", "bilinmeyen hata")                                                                \
    /* Why a file could not be used; other causes keep the C library's English text */                                 \
    X(NoSuchFile, "No such file or directory", "Böyle bir dosya ya da klasör yok")                                     \
    X(PermissionDenied, "Permission denied", "Erişim izni yok")                                                        \
    X(IsADirectory, "Is a directory", "Bir klasör")                                                                    \
    X(NotADirectory, "Not a directory", "Bir klasör değil")                                                            \
    X(NoSpaceLeft, "No space left on device", "Aygıtta yer kalmadı")                                                   \
    X(BrokenPipe, "Broken pipe", "Boru kapandı")                                                                       \
    X(InputOutputError, "Input/output error", "Giriş/çıkış hatası")                                                    \
    X(ReadOnlyFileSystem, "Read-only file system", "Salt okunur dosya sistemi")                                        \
    /* A roster: the note on standard error, then its message column */                                                \
    X(HeaderGuessed,                                                                                                   \
      "note: line {1} is taken as the header, as none of its fields is a number; --no-header reads it as a candidate", \
      "not: {1}. satır başlık sayıldı, çünkü alanlarının hiçbiri sayı değil; --no-header onu aday olarak okur")        \
    X(QuoteNotClosed, "a quoted field opened on line {1} is not closed before the end of the file",                    \
      "{1}. satırda açılan tırnaklı alan dosyanın sonuna kadar kapanmıyor")                                            \
    X(QuoteTooLong,                                                                                                    \
      "a quoted field opened on line {1} is still open after {2} MiB, on line {3}: the record ends there and reading " \
      "goes on after that line",                                                                                       \
      "{1}. satırda açılan tırnaklı alan {2} MiB sonra, {3}. satırda hâlâ açık: kayıt orada biter ve okuma o "         \
      "satırdan sonra sürer")                                                                                          \
    X(ExpectedNetFields, "expected 3 net fields separated by {1}, found {2}",                                          \
      "{1} ile ayrılmış 3 net alanı bekleniyordu, bulunan: {2}")                                                       \
    X(ExpectedAnswerFields, "expected 6 answer count fields separated by {1}, found {2}",                              \
      "{1} ile ayrılmış 6 doğru/yanlış alanı bekleniyordu, bulunan: {2}")                                              \
    X(ExpectedColumnsFields, "expected at least {1} fields separated by {2} for --columns, found {3}",                 \
      "--columns için {2} ile ayrılmış en az {1} alan bekleniyordu, bulunan: {3}")                                     \
    X(ExpectedHeaderFields, "expected {1} fields separated by {2} as the header has, found {3}",                       \
      "başlıktaki gibi {2} ile ayrılmış {1} alan bekleniyordu, bulunan: {3}")                                          \
    X(ExpectedFirstLineFields, "expected {1} fields separated by {2} as the first line has, found {3}",                \
      "ilk satırdaki gibi {2} ile ayrılmış {1} alan bekleniyordu, bulunan: {3}")
// clang-format on
