/*
 * Holds the wording and layout of dates, times and durations for each language, and the table that
 * ties them to a key, title, request header, culture and direction. Placeholders go by meaning and
 * not by position, so a pattern may reorder them freely: {0} is the day in a date whether it comes
 * first or last. Fields left out take the defaults of `LanguageFormats` and `DateTimeFormat`: a
 * space between the parts of a duration, a 24-hour clock and no month names. Month lists run from
 * January to December, and their order carries the meaning.
 */
#include "lib/text/localisation/LanguageDetails.h"

namespace Ombrel::Localisation {
namespace {

using enum BidiMode;

// Also serves the languages at the end of the table that have no formats of their own, so a change
// here shows in those too. Five past seven in the evening reads "7:05 pm", as D2 pads the minutes
// to two digits.
constexpr LanguageFormats English{
    .TimeSpanFormatLong = {"{0} days", "{0} hours", "{0} minutes", "{0} seconds"},
    .TimeSpanFormatShort = {"{0}d", "{0}h", "{0}m", "{0}s"},
    .DateFormat = {.DateFormat = "{0} {1}, {2}",
                   .LongMonths = {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                                  "October", "November", "December"},
                   .ShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "June", "July", "Aug", "Sep", "Oct", "Nov",
                                   "Dec"},
                   .TimeFormat = "{0}:{1:D2} {2}",
                   .Is24Hour = false,
                   .AM = "am",
                   .PM = "pm"},
};

// The no-break spaces keep a number with its unit, because word wrapping breaks at plain spaces
// but not at these. There is one string for each unit whatever the number, hence "(s)". Seven
// hours and five minutes become "7 h 05" in one piece, just like the time of day.
constexpr LanguageFormats French{
    .TimeSpanFormatLong = {"{0} jours", "{0} heure(s)", "{0} minute(s)", "{0} seconde(s)"},
    .TimeSpanFormatShort = {"{0}\u00A0j", "{0}\u00A0h", "{0}\u00A0min", "{0}\u00A0s"},
    .HoursAndMinutesShort = "{0}\u00A0h\u00A0{1:D2}",
    .DateFormat = {.DateFormat = "{0} {1} {2}",
                   .LongMonths = {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
                                  "octobre", "novembre", "décembre"},
                   .ShortMonths = {"jan.", "fév.", "mar.", "avr.", "mai", "juin", "juil.", "août", "sep.", "oct.",
                                   "nov.", "déc."},
                   .TimeFormat = "{0}\u00A0h\u00A0{1:D2}"},
};

// The date pattern has no separators because the month names carry them: "5" + " marzo " + "2000"
// gives "5 marzo 2000", and the short form gives "5-mar-2000". Trimming the names would run the
// parts together.
constexpr LanguageFormats Italian{
    .TimeSpanFormatLong = {"{0} giorni", "{0} ore", "{0} minuti", "{0} secondi"},
    .TimeSpanFormatShort = {"{0}g", "{0}h", "{0}m", "{0}s"},
    .DateFormat = {.DateFormat = "{0}{1}{2}",
                   .LongMonths = {" gennaio ", " febbraio ", " marzo ", " aprile ", " maggio ", " giugno ", " luglio ",
                                  " agosto ", " settembre ", " ottobre ", " novembre ", " dicembre "},
                   .ShortMonths = {"-gen-", "-feb-", "-mar-", "-apr-", "-mag-", "-giu-", "-lug-", "-ago-", "-set-",
                                   "-ott-", "-nov-", "-dic-"},
                   .TimeFormat = "{0}:{1:D2}"},
};

// The point after the day marks an ordinal, as in "5. März 2000". No-break spaces keep short units
// beside their numbers when a line wraps.
constexpr LanguageFormats German{
    .TimeSpanFormatLong = {"{0} Tage", "{0} Stunden", "{0} Minuten", "{0} Sekunden"},
    .TimeSpanFormatShort = {"{0}\u00A0T", "{0}\u00A0Std.", "{0}\u00A0M.", "{0}\u00A0S."},
    .DateFormat = {.DateFormat = "{0}. {1} {2}",
                   .LongMonths = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                                  "Oktober", "November", "Dezember"},
                   .ShortMonths = {"Jan.", "Feb.", "Mär.", "Apr.", "Mai", "Jun.", "Jul.", "Aug.", "Sep.", "Okt.",
                                   "Nov.", "Dez."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// For Spain: the day and month stand side by side, as in "5 marzo 2000". The Mexican formats are
// separate, so a change meant for both has to be made twice.
constexpr LanguageFormats Spanish{
    .TimeSpanFormatLong = {"{0} días", "{0} horas", "{0} minutos", "{0} segundos"},
    .TimeSpanFormatShort = {"{0}\u00A0d", "{0}\u00A0h", "{0}\u00A0m", "{0}\u00A0s"},
    .DateFormat = {.DateFormat = "{0} {1} {2}",
                   .LongMonths = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
                                  "septiembre", "octubre", "noviembre", "diciembre"},
                   .ShortMonths = {"ene.", "feb.", "mar.", "abr.", "may.", "jun.", "jul.", "aug.", "sep.", "oct.",
                                   "nov.", "dec."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// Differs from `Spanish` in the "de" before the month, as in "5 de marzo 2000", and in some of the
// short month names.
constexpr LanguageFormats SpanishMexican{
    .TimeSpanFormatLong = {"{0} días", "{0} horas", "{0} minutos", "{0} segundos"},
    .TimeSpanFormatShort = {"{0}\u00A0d", "{0}\u00A0h", "{0}\u00A0m", "{0}\u00A0s"},
    .DateFormat = {.DateFormat = "{0} de {1} {2}",
                   .LongMonths = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
                                  "septiembre", "octubre", "noviembre", "diciembre"},
                   .ShortMonths = {"en.", "feb.", "mar.", "abr.", "may.", "jun.", "jul.", "ag.", "sep.", "oct.", "nov.",
                                   "dic."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// Two rows of the table use this, "portuguese" and "portuguese_brazillian", so an edit reaches
// both. The pattern puts "de" on either side of the month: "5 de Março de 2000".
constexpr LanguageFormats Portuguese{
    .TimeSpanFormatLong = {"{0} días", "{0} horas", "{0} minutos", "{0} segundos"},
    .TimeSpanFormatShort = {"{0}\u00A0d", "{0}\u00A0h", "{0}\u00A0m", "{0}\u00A0s"},
    .DateFormat = {.DateFormat = "{0} de {1} de {2}",
                   .LongMonths = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
                                  "Setembro", "Outubro", "Novembro", "Dezembro"},
                   .ShortMonths = {"Jan.", "Fev.", "Mar.", "Abr", "Maio", "Jun.", "Jul.", "Ago.", "Set.", "Out.",
                                   "Nov.", "Dez."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// Month names are in the genitive, as they follow a day: "5 марта 2000 г.", where the closing "г."
// stands for the year. Even the long durations use abbreviations, which spares them the endings
// that Russian nouns change with the number.
constexpr LanguageFormats Russian{
    .TimeSpanFormatLong = {"{0} дн.", "{0} ч.", "{0} мин.", "{0} с."},
    .TimeSpanFormatShort = {"{0}\u00A0д.", "{0}\u00A0ч.", "{0}\u00A0м.", "{0}\u00A0с."},
    .DateFormat = {.DateFormat = "{0} {1} {2} г.",
                   .LongMonths = {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября",
                                  "октября", "ноября", "декабря"},
                   .ShortMonths = {"янв.", "фев.", "мар.", "апр.", "мая", "июня", "июля", "авг.", "сен.", "окт.",
                                   "нбр.", "дек."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// The date runs from year to day, as in "2000年3月5日". With no month names given, `UseMonthNames` is
// false and {1} receives the month's number. This and the traditional form set their own delimiter
// in place of the default space.
constexpr LanguageFormats ChineseSimplified{
    .TimeSpanDelimeter = "",
    .TimeSpanFormatLong = {"{0}天", "{0}小时", "{0}分", "{0}秒"},
    .TimeSpanFormatShort = {"{0}天", "{0}小时", "{0}分", "{0}秒"},
    .DateFormat = {.DateFormat = "{2}年{1}月{0}日", .TimeFormat = "{0}:{1:D2}"},
};

// The half of the day comes before the hour, so {2} leads the pattern: five past seven in the
// evening reads "下午7:05". The simplified form uses a 24-hour clock instead.
constexpr LanguageFormats ChineseTraditional{
    .TimeSpanDelimeter = "",
    .TimeSpanFormatLong = {"{0}天", "{0}小時", "{0}分", "{0}秒"},
    .TimeSpanFormatShort = {"{0}天", "{0}小時", "{0}分", "{0}秒"},
    .DateFormat =
        {.DateFormat = "{2}年{1}月{0}日", .TimeFormat = "{2}{0}:{1:D2}", .Is24Hour = false, .AM = "上午", .PM = "下午"},
};

// The date pattern is the same as the Chinese one, again with the month as a number, but the
// default delimiter stays, so the parts of a duration are set apart: "7時間 5分".
constexpr LanguageFormats Japanese{
    .TimeSpanFormatLong = {"{0}日", "{0}時間", "{0}分", "{0}秒"},
    .TimeSpanFormatShort = {"{0}日", "{0}時間", "{0}分", "{0}秒"},
    .DateFormat = {.DateFormat = "{2}年{1}月{0}日", .TimeFormat = "{0}:{1:D2}"},
};

// Unlike the Chinese and Japanese dates, this one has spaces between its parts: "2000년 3월 5일". The
// half of the day comes first in the time, as in "오후 7:05".
constexpr LanguageFormats Korean{
    .TimeSpanFormatLong = {"{0}일", "{0}시간", "{0}분", "{0}초"},
    .TimeSpanFormatShort = {"{0}일", "{0}시간", "{0}분", "{0}초"},
    .DateFormat = {.DateFormat = "{2}년 {1}월 {0}일",
                   .TimeFormat = "{2} {0}:{1:D2}",
                   .Is24Hour = false,
                   .AM = "오전",
                   .PM = "오후"},
};

// The short "t" is for "timer", hours, so "7t 5m" is seven hours and five minutes. The day has no
// point after it: "5 marts 2000".
constexpr LanguageFormats Danish{
    .TimeSpanFormatLong = {"{0} dage", "{0} timer", "{0} minutter", "{0} sekunder"},
    .TimeSpanFormatShort = {"{0}d", "{0}t", "{0}m", "{0}s"},
    .DateFormat = {.DateFormat = "{0} {1} {2}",
                   .LongMonths = {"januar", "februar", "marts", "april", "maj", "juni", "juli", "august", "september",
                                  "oktober", "november", "december"},
                   .ShortMonths = {"jan.", "feb.", "mar.", "apr.", "maj", "juni", "juli", "aug.", "sep.", "okt.",
                                   "nov.", "dec."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// The short "u" is for "uur", hours: "7u 5m". The day takes a point, as in "5. Maart 2000".
constexpr LanguageFormats Dutch{
    .TimeSpanFormatLong = {"{0} dagen", "{0} uur", "{0} minuten", "{0} seconden"},
    .TimeSpanFormatShort = {"{0}d", "{0}u", "{0}m", "{0}s"},
    .DateFormat = {.DateFormat = "{0}. {1} {2}",
                   .LongMonths = {"Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli", "Augustus",
                                  "September", "Oktober", "November", "December"},
                   .ShortMonths = {"Jan.", "Feb.", "Mar.", "Apr.", "Mei", "Jun.", "Jul.", "Aug.", "Sep.", "Okt.",
                                   "Nov.", "Dec."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// The short "p" is for "päivää", days, and "t" for "tuntia", hours. A date reads "5. maaliskuuta
// 2000", with the month in the form that follows a day.
constexpr LanguageFormats Finnish{
    .TimeSpanFormatLong = {"{0} päivää", "{0} tuntia", "{0} minuuttia", "{0} sekuntia"},
    .TimeSpanFormatShort = {"{0}p", "{0}t", "{0}m", "{0}s"},
    .DateFormat = {.DateFormat = "{0}. {1} {2}",
                   .LongMonths = {"tammikuuta", "helmikuuta", "maaliskuuta", "huhtikuuta", "touko", "kesä", "heinä",
                                  "elokuuta", "syyskuuta", "lokakuuta", "marraskuuta", "joulukuuta"},
                   .ShortMonths = {"tammi", "helmi.", "maalis", "huhti", "touko", "kesä", "heinä", "elo", "syys",
                                   "loka", "marras", "joulu"},
                   .TimeFormat = "{0}:{1:D2}"},
};

// The short units are easily misread: "h" is "hari", days, and "d" is "detik", seconds. So "3h"
// means three days and "3d" three seconds, while hours are "j" for "jam".
constexpr LanguageFormats Indonesian{
    .TimeSpanFormatLong = {"{0} hari", "{0} jam", "{0} menit", "{0} detik"},
    .TimeSpanFormatShort = {"{0}h", "{0}j", "{0}m", "{0}d"},
    .DateFormat = {.DateFormat = "{0} {1}, {2}",
                   .LongMonths = {"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus",
                                  "September", "Oktober", "November", "Desember"},
                   .ShortMonths = {"Jan", "Feb", "Mar", "Apr", "Mei", "Juni", "Juli", "Agu", "Sept", "Okt", "Nov",
                                   "Des"},
                   .TimeFormat = "{0}:{1:D2}"},
};

// As in Indonesian, "h" is days and "j" is hours, but seconds are "s" for "saat". The clock has
// twelve hours, with "PG" before noon and "PTG" after: "7:05 PTG".
constexpr LanguageFormats Malay{
    .TimeSpanFormatLong = {"{0} hari", "{0} jam", "{0} minit", "{0} saat"},
    .TimeSpanFormatShort = {"{0}h", "{0}j", "{0}m", "{0}s"},
    .DateFormat = {.DateFormat = "{0} {1}, {2}",
                   .LongMonths = {"Januari", "Februari", "Mac", "April", "Mei", "Jun", "Julai", "Ogos", "September",
                                  "Oktober", "November", "Disember"},
                   .ShortMonths = {"Jan", "Feb", "Mac", "Apr", "Mei", "Jun", "Jul", "Ogos", "Sep", "Okt", "Nov", "Dis"},
                   .TimeFormat = "{0}:{1:D2} {2}",
                   .Is24Hour = false,
                   .AM = "PG",
                   .PM = "PTG"},
};

// Close to the Danish formats, with "t" for hours, but the day takes a point: "5. mars 2000".
constexpr LanguageFormats Norwegian{
    .TimeSpanFormatLong = {"{0} dager", "{0} timer", "{0} minutter", "{0} sekunder"},
    .TimeSpanFormatShort = {"{0}d", "{0}t", "{0}m", "{0}s"},
    .DateFormat = {.DateFormat = "{0}. {1} {2}",
                   .LongMonths = {"januar", "februar", "mars", "april", "mai", "juni", "juli", "august", "september",
                                  "oktober", "november", "desember"},
                   .ShortMonths = {"jan.", "feb.", "mars", "apr.", "mai", "juni", "juli", "Aug.", "sep.", "okt.",
                                   "nov.", "des."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// Hours ("saat") and seconds ("saniye") begin with the same two letters, so their short forms are
// "sa" and "sn". Here "g" is "gün", days.
constexpr LanguageFormats Turkish{
    .TimeSpanFormatLong = {"{0} gün", "{0} saat", "{0} dakika", "{0} saniye"},
    .TimeSpanFormatShort = {"{0}g", "{0}sa", "{0}dk", "{0}sn"},
    .DateFormat = {.DateFormat = "{0} {1} {2}",
                   .LongMonths = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül",
                                  "Ekim", "Kasım", "Aralık"},
                   .ShortMonths = {"Oca.", "Şub.", "Mar.", "Nis.", "May.", "Haz.", "Tem.", "Ağu.", "Eyl.", "Eki.",
                                   "Kas.", "Ara."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// Without month names the date is all numbers, day first: "5/3/2000" is the fifth of March. Short
// seconds are "g" for "giây"; hours, "giờ", share that initial and use "h".
constexpr LanguageFormats Vietnamese{
    .TimeSpanFormatLong = {"{0} ngày", "{0} giờ", "{0} phút", "{0} giây"},
    .TimeSpanFormatShort = {"{0}n", "{0}h", "{0}p", "{0}g"},
    .DateFormat =
        {.DateFormat = "{0}/{1}/{2}", .TimeFormat = "{0}:{1:D2} {2}", .Is24Hour = false, .AM = "SA", .PM = "CH"},
};

// Hours are "t" for "timmar", as in "7t 5m". The date has no point after the day: "5 mars 2000".
constexpr LanguageFormats Swedish{
    .TimeSpanFormatLong = {"{0} dagar", "{0} timmar", "{0} minuter", "{0} sekunder"},
    .TimeSpanFormatShort = {"{0}d", "{0}t", "{0}m", "{0}s"},
    .DateFormat = {.DateFormat = "{0} {1} {2}",
                   .LongMonths = {"januari", "februari", "mars", "april", "maj", "juni", "juli", "augusti", "september",
                                  "oktober", "november", "december"},
                   .ShortMonths = {"jan", "feb", "mars.", "apr", "maj", "juni", "juli", "aug", "sep", "okt", "nov",
                                   "dec"},
                   .TimeFormat = "{0}:{1:D2}"},
};

// The strings are in reading order; the right-to-left direction comes from the language's row in
// the table, not from the patterns. Long and short month names are the same, so a short date is no
// shorter here.
constexpr LanguageFormats Arabic{
    .TimeSpanFormatLong = {"{0} أيام", "{0} ساعات", "{0} دقائق", "{0} ثانية"},
    .TimeSpanFormatShort = {"{0}\u00A0ي", "{0}\u00A0س", "{0}\u00A0د", "{0}\u00A0ث"},
    .DateFormat = {.DateFormat = "{0} {1} {2}",
                   .LongMonths = {"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو", "يوليو", "أغسطس", "سبتمبر",
                                  "أكتوبر", "نوفمبر", "ديسمبر"},
                   .ShortMonths = {"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو", "يوليو", "أغسطس", "سبتمبر",
                                   "أكتوبر", "نوفمبر", "ديسمبر"},
                   .TimeFormat = "{0}:{1:D2} {2}",
                   .Is24Hour = false,
                   .AM = "ص",
                   .PM = "م"},
};

// The short units are Latin letters, as in English, while the long ones are Thai words: "7h 5m"
// against "7 ชั่วโมง 5 นาที".
constexpr LanguageFormats Thai{
    .TimeSpanFormatLong = {"{0} วัน", "{0} ชั่วโมง", "{0} นาที", "{0} วินาที"},
    .TimeSpanFormatShort = {"{0}d", "{0}h", "{0}m", "{0}s"},
    .DateFormat = {.DateFormat = "{0} {1} {2}",
                   .LongMonths = {"มกราคม", "กุมภาพันธ์", "มีนาคม", "เมษายน", "พฤษภาคม", "มิถุนายน", "กรกฎาคม", "สิงหาคม",
                                  "กันยายน", "ตุลาคม", "พฤศจิกายน", "ธันวาคม"},
                   .ShortMonths = {"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.", "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.",
                                   "พ.ย.", "ธ.ค."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// Months are in the genitive, as in "5 Μαρτίου 2000", and the clock has twelve hours: "7:05 μμ".
// Accents belong in these strings, since upper-casing under "el-GR" removes those after a word's
// first letter: "Μαρτίου" becomes "ΜΑΡΤΙΟΥ".
constexpr LanguageFormats Greek{
    .TimeSpanFormatLong = {"{0} ημέρες", "{0} ώρες", "{0} λεπτά", "{0} δευτερόλεπτα"},
    .TimeSpanFormatShort = {"{0}η", "{0}ώ", "{0}λ", "{0}δ"},
    .DateFormat = {.DateFormat = "{0} {1} {2}",
                   .LongMonths = {"Ιανουαρίου", "Φεβρουαρίου", "Μαρτίου", "Απριλίου", "Μαΐου", "Ιουνίου", "Ιουλίου",
                                  "Αυγούστου", "Σεπτεμβρίου", "Οκτωβρίου", "Νοεμβρίου", "Δεκεμβρίου"},
                   .ShortMonths = {"Ιαν.", "Φεβ.", "Μαρ.", "Απρ.", "Μαΐ.", "Ιουν.", "Ιουλ.", "Αυγ.", "Σεπ.", "Οκτ.",
                                   "Νοε.", "Δεκ."},
                   .TimeFormat = "{0}:{1:D2} {2}",
                   .Is24Hour = false,
                   .AM = "πμ",
                   .PM = "μμ"},
};

// The short "g" is for "godzin", hours, though the same letter means days in Italian and Turkish.
// Long month names are in the genitive, and "r." after the year stands for the word "year": "5
// marca 2000 r."
constexpr LanguageFormats Polish{
    .TimeSpanFormatLong = {"{0} dni", "{0} godzin", "{0} minut", "{0} sekund"},
    .TimeSpanFormatShort = {"{0}d", "{0}g", "{0}m", "{0}s"},
    .DateFormat = {.DateFormat = "{0} {1} {2} r.",
                   .LongMonths = {"stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia",
                                  "września", "października", "listopada", "grudnia"},
                   .ShortMonths = {"stycz.", "luty", "mar.", "kwiec.", "maj", "czerw.", "lip.", "sierp.", "wrzes.",
                                   "pazdz.", "listop.", "grudz."},
                   .TimeFormat = "{0}:{1:D2}"},
};

// The short "г" is for "годин", hours, and "х" for "хвилин", minutes. The month is in the genitive
// and "р." follows the year: "5 березня 2000 р."
constexpr LanguageFormats Ukrainian{
    .TimeSpanFormatLong = {"{0} днів", "{0} годин", "{0} хвилин", "{0} секунд"},
    .TimeSpanFormatShort = {"{0}д", "{0}г", "{0}х", "{0}с"},
    .DateFormat = {.DateFormat = "{0} {1} {2} р.",
                   .LongMonths = {"січня", "лютого", "березня", "квітня", "травня", "червня", "липня", "серпня",
                                  "вересня", "жовтня", "листопада", "грудня"},
                   .ShortMonths = {"січ.", "лют.", "бер.", "квт.", "трв.", "чер.", "лип.", "сер.", "вер.", "жов.",
                                   "лст.", "грд."},
                   .TimeFormat = "{0}:{1:D2}"},
};

}  // namespace

std::span<const LanguageDetails> ValidLanguageDetails() {
    // Keys are stored in saves and name the string tables, so their spelling must not be corrected.
    static const LanguageDetails languages[] = {
        {English, "english", "English", "en,*;q=0.5", "en-US", LeftToRight},
        {French, "french", "Français", "fr,en;q=0.7,*;q=0.5", "fr-FR", LeftToRight},
        {Italian, "italian", "Italiano", "it,en;q=0.7,*;q=0.5", "it-IT", LeftToRight},
        {German, "german", "Deutsch", "de,en;q=0.7,*;q=0.5", "de-AT", LeftToRight},
        {Spanish, "spanish", "Español", "es,en;q=0.7,*;q=0.5", "es-ES", LeftToRight},
        {SpanishMexican, "spanish_mexican", "Español (LA)", "es-MX,en;q=0.7,*;q=0.5", "es-MX", LeftToRight},
        {Portuguese, "portuguese", "Português", "pt,en;q=0.7,*;q=0.5", "pt-PT", LeftToRight},
        {Portuguese, "portuguese_brazillian", "Português (BR)", "pt-BR,en;q=0.7,*;q=0.5", "pt-BR", LeftToRight},
        {Russian, "russian", "Русский", "ru,en;q=0.7,*;q=0.5", "ru-RU", LeftToRight},
        {ChineseSimplified, "chinese_simplified", "简体中文", "zh-CN,en;q=0.7,*;q=0.5", "zh", LeftToRight},
        {ChineseTraditional, "chinese_traditional", "繁體中文", "zh-TW,en;q=0.7,*;q=0.5", "zh", LeftToRight},
        {Japanese, "japanese", "日本語", "ja,en;q=0.7,*;q=0.5", "ja-JP", LeftToRight},
        {Korean, "korean", "한국어", "ko,en;q=0.7,*;q=0.5", "ko-KR", LeftToRight},
        {Danish, "danish", "Dansk", "da,en;q=0.7,*;q=0.5", "da-DK", LeftToRight},
        {Dutch, "dutch", "Nederlands", "nl,en;q=0.7,*;q=0.5", "nl-NL", LeftToRight},
        {Finnish, "finnish", "Suomi", "fi,en;q=0.7,*;q=0.5", "fi-FI", LeftToRight},
        {Indonesian, "indonesian", "Bahasa Indonesia", "id,en;q=0.7,*;q=0.5", "id-ID", LeftToRight},
        {Malay, "malay", "Bahasa Malaysia", "ms,en;q=0.7,*;q=0.5", "ms-MY", LeftToRight},
        {Norwegian, "norwegian", "Norsk", "no,en;q=0.7,*;q=0.5", "nb-NO", LeftToRight},
        {Turkish, "turkish", "Türkçe", "tr,en;q=0.7,*;q=0.5", "tr-TR", LeftToRight},
        {Vietnamese, "vietnamese", "Tiếng Việt", "vi,en;q=0.7,*;q=0.5", "vi-VN", LeftToRight},
        {Swedish, "swedish", "Svenska", "sv,en;q=0.7,*;q=0.5", "sv-SE", LeftToRight},
        {Arabic, "arabic", "العربية", "ar,en;q=0.7,*;q=0.5", "ar-EG", RightToLeft},
        {Thai, "thai", "ภาษาไทย", "th,en;q=0.7,*;q=0.5", "th-TH", LeftToRight},
        {Greek, "greek", "Ελληνικα", "el,en;q=0.7,*;q=0.5", "el-GR", LeftToRight},
        {Polish, "polish", "Polski", "pl,en;q=0.7,*;q=0.5", "pl-PL", LeftToRight},
        {Ukrainian, "ukrainian", "Українська", "uk,en;q=0.7,*;q=0.5", "uk-UA", LeftToRight},
        {English, "croatian", "Hrvatski", "hr,en;q=0.7,*;q=0.5", "hr-HR", LeftToRight},
        {English, "czech", "Čeština", "cs,en;q=0.7,*;q=0.5", "cs-CZ", LeftToRight},
        {English, "hebrew", "עִבְרִית", "he,en;q=0.7,*;q=0.5", "he-IL", RightToLeft},
        {English, "hindi", "हिन्दी", "hi,en;q=0.7,*;q=0.5", "hi-IN", LeftToRight},
        {English, "hungarian", "Magyar", "hu,en;q=0.7,*;q=0.5", "hu-HU", LeftToRight},
        {English, "romanian", "Română", "ro,en;q=0.7,*;q=0.5", "ro-RO", LeftToRight},
    };
    // The array is static, built on the first call, so the span and references into it stay valid
    // for callers to keep.
    return languages;
}

}  // namespace Ombrel::Localisation
