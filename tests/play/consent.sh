#!/usr/bin/env bash
# consent.sh BIN: where the back end wants an opt-in, the question holds the boot until it is answered, and the answer
# reaches the back end, at the next boot when it could not at once. Where players may opt out, nothing is asked and
# the opt-in is sent.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

play() {
    local folder=$1 consent=$2 locale=${3:-en_GB}
    LC_ALL=$locale.UTF-8 timeout 600 "$bin/velmora-drive" --verbose --data-dir "$data/$folder" --consent "$consent" >"$data/out" 2>&1 ||
        { cat "$data/out"; exit 1; }
}
answer() {
    python3 -c 'import sqlite3, sys; print(*[row[0] for row in sqlite3.connect(sys.argv[1]).execute("SELECT action FROM consent")])' \
        "$data/$1/server/server.sqlite"
}
expect_answer() {
    local got
    got=$(answer "$1")
    [[ $got == "$2" ]] || { echo "expected the back end to hold '$2', it holds '$got'"; cat "$data/out"; exit 1; }
}

# No answer, no home: the question stays until the player chooses.
play asked opt_in <<'SCRIPT'
wait-view iOS14ConsentPopup 30
wait 5
expect "Allow personalised videos?"
expect-not "Player level"
expect-not "Privacy policy"
shot consent-question.png
tap No
wait-view SanctuaryScreen 30
SCRIPT
expect_answer asked rejected

# The question is asked in the player's language. Its links to the consent page and the privacy policy stay hidden
# while those pages have no address, as a build without the publisher's pages has.
for language in fr_FR:"Autoriser les vidéos personnalisées ?":"Gérer mes choix":"Confidentialité" \
    ar_SA:"هل تسمح بمقاطع فيديو مخصصة؟":"إدارة اختياراتي":"سياسة الخصوصية"; do
    IFS=: read -r locale question manage policy <<<"$language"
    play "$locale" opt_in "$locale" <<SCRIPT
wait-view iOS14ConsentPopup 30
wait 3
expect "$question"
expect-not "$manage"
expect-not "$policy"
shot consent-$locale.png
tap Yes
wait-view SanctuaryScreen 30
SCRIPT
    expect_answer "$locale" opt_in
done

# An answer that cannot reach the back end is kept, and sent at the next boot without asking again.
play unsent opt_in <<'SCRIPT'
wait-view iOS14ConsentPopup 30
wait 2
allow "Couldn't connect to server"
server stop
tap No
wait 3
server start
restart
wait-view SanctuaryScreen 30
expect-not "Allow personalised videos?"
SCRIPT
expect_answer unsent rejected

# Players who may opt out are not asked, and their opt-in is sent for them.
play unasked opt_out <<'SCRIPT'
wait-view SanctuaryScreen 30
expect-not "Allow personalised videos?"
SCRIPT
expect_answer unasked opt_in
echo "consent: passed"
