#!/usr/bin/env bash
# Tests of ionaras-cli: runs the built tool on small files and checks its output,
# its exit status and the files it writes.
#   cli_tests.sh CLI SHIPPED_DATA TEST_DATA CASE
set -uo pipefail
cli=$1
shipped=$2
testdata=$3
case_name=$4

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

example="$shipped/exemples/exemple.dia"

case "$case_name" in
info)
  expect_status 0 run info "$example"
  expect_in "analyses: 41" "$work/out"
  expect_in "groups: 3" "$work/out"
  expect_in '1: 4 analyses, "Hem (1989), figure 37"' "$work/out"
  expect_in "sections: 1 2 3 4 5 6 7 8 9" "$work/out"
  expect_in "format: data file (.dia), Windows-1252, CR LF" "$work/out"
  expect_status 0 run info "$testdata/hem1989_miscgw.csv"
  expect_in "format: text file, ion columns in mg/L" "$work/out"
  expect_in "analyses: 4" "$work/out"
  ;;
convert-dia)
  # A file the program wrote is written again byte for byte.
  expect_status 0 run convert "$example" -o "$work/copy.dia"
  cmp "$example" "$work/copy.dia" || fail "the copy differs from the example"
  expect_status 0 run convert "$example" --output "$work/copy2.DIA"
  cmp "$example" "$work/copy2.DIA" || fail "the second copy differs"
  ;;
convert-table)
  expect_status 0 run convert "$example" -o "$work/t.csv"
  [ "$(wc -l <"$work/t.csv")" -eq 42 ] || fail "csv: 42 lines expected"
  head -1 "$work/t.csv" | grep -q '^n,Nom,Libellé,Date,Groupe,' || fail "csv header"
  head -1 "$work/t.csv" | grep -qF ',"Ryznar	R-tendance	Langelier	L-tendance",' || fail "csv: the tab header is quoted"
  grep -q '^"      4",Hem10,"Hem (1989), fig. 37",,1,,,,' "$work/t.csv" || fail "csv: quoted cells"
  grep -qF ',"  611",' "$work/t.csv" || fail "csv: values unchanged (aligned numbers keep their blanks)"
  grep -q $'\r$' "$work/t.csv" || fail "csv: CR LF"
  expect_status 0 run convert "$example" -o "$work/t.tsv"
  [ "$(wc -l <"$work/t.tsv")" -eq 42 ] || fail "tsv: 42 lines expected"
  head -1 "$work/t.tsv" | grep -qF $'\tRyznar R-tendance Langelier L-tendance\t' || fail "tsv: tabs of a cell become blanks"
  grep -q $'^      4\tHem10\tHem (1989), fig. 37\t\t1\t\t' "$work/t.tsv" || fail "tsv row"
  ;;
convert-text)
  expect_status 0 run convert "$testdata/hem1989_miscgw.csv" -o "$work/hem.dia"
  expect_status 0 run info "$work/hem.dia"
  expect_in "analyses: 4" "$work/out"
  # The unit of a text file without "#unit=" comes from --unit; the file's key wins.
  printf 'Nom\tCa\r\nA\t2\r\n' >"$work/meq.txt"
  expect_status 0 run convert "$work/meq.txt" --unit meq/L -o "$work/meq.tsv"
  grep -q $'\tCa\t' "$work/meq.tsv" || fail "Ca column"
  grep -qE $'\t40[.,]080?\t' "$work/meq.tsv" || { cat "$work/meq.tsv"; fail "2 meq/L of Ca is 40.08 mg/L"; }
  printf '#unit=mmol/L\r\nNom\tCa\r\nA\t2\r\n' >"$work/mmol.txt"
  expect_status 0 run convert "$work/mmol.txt" --unit meq/L -o "$work/mmol.tsv"
  expect_in "--unit is not used" "$work/err"
  grep -qE $'\t80[.,]16' "$work/mmol.tsv" || fail "2 mmol/L of Ca is 80.16 mg/L"
  ;;
bad-input)
  echo "precious" >"$work/keep.dia"
  head -c 3000 /dev/urandom >"$work/garbage.dia"
  expect_status 1 run convert "$work/garbage.dia" -o "$work/keep.dia"
  [ "$(cat "$work/keep.dia")" = "precious" ] || fail "a bad input touched the output"
  expect_status 1 run convert "$work/missing.dia" -o "$work/new.dia"
  [ ! -e "$work/new.dia" ] || fail "an output was written for a missing input"
  expect_status 1 run info "$work/garbage.dia"
  expect_status 1 run info "$work/missing.dia"
  # A damaged section: told, nothing written.
  awk 'BEGIN{n=0} /^~\r?$/{n++} {if (n==3 && !done && /^[0-9]+\r?$/) {print "~\r"; done=1; next} print}' \
    "$example" >"$work/damaged.dia"
  expect_status 1 run info "$work/damaged.dia"
  expect_in "damaged section: 1-" "$work/out"
  expect_status 1 run convert "$work/damaged.dia" -o "$work/d.dia"
  [ ! -e "$work/d.dia" ] || fail "a damaged input was converted"
  # Too many analyses for the table: nothing written.
  { echo "n,Nom,Libellé"; seq 1 20000 | sed 's/.*/&,S&,/'; echo "~"; } >"$work/big.dia"
  expect_status 1 run convert "$work/big.dia" -o "$work/big2.dia"
  [ ! -e "$work/big2.dia" ] || fail "a truncated table was written"
  # An output that cannot be written: status 1, no partial file.
  expect_status 1 run convert "$example" -o "$work/no/such/folder/x.dia"
  [ ! -e "$work/no" ] || fail "a folder was created"
  # A text file without a usable header line.
  printf 'Ca Mg\n1 2\n' >"$work/bad.txt"
  expect_status 1 run convert "$work/bad.txt" -o "$work/bad.dia"
  ;;
usage)
  expect_status 2 run convert "$example"
  expect_status 2 run convert "$example" -o "$work/x.xls"
  expect_status 2 run convert "$example" -o "$work/x.dia" --unit g/L
  expect_status 2 run convert "$example" -o "$work/x.dia" --bogus
  expect_status 2 run convert -o "$work/x.dia"
  expect_status 2 run info
  expect_status 2 run info a b
  expect_status 2 run nosuchcommand
  expect_status 0 run --help
  expect_in "info FILE" "$work/out"
  expect_in "convert IN -o OUT" "$work/out"
  [ ! -e "$work/x.dia" ] || fail "wrong usage wrote a file"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo "ok: $case_name"
