#!/usr/bin/env bash
# The schema is strict enough to catch a regression: the sample's export passes, and each
# damaged copy of it below is refused by the checking tool with exit 2: by the schema itself, or
# by the tool's rules where XSD 1.0 cannot state the rule (the reason names which).
#   schema-rejects.sh TIEOUT SCHEMA SAMPLE_XML
set -euo pipefail
tieout=$1; schema=$2; sample=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tieout" --schema "$schema" "$sample" >/dev/null || { echo "the sample itself is refused" >&2; exit 1; }

# what the damage is | who refuses it: "schema" or the start of the tool's reason | sed
# expression (ASCII only but for the equity items, applied to the Shift_JIS bytes)
retained=$(printf '繰越利益剰余金' | iconv -f UTF-8 -t CP932)
capital=$(printf '資本金' | iconv -f UTF-8 -t CP932)
land=$(printf '土地再評価差額金' | iconv -f UTF-8 -t CP932)
cases=(
  "an Item of zero yen|schema|0,/<Item Label=\"[^\"]*\">[0-9-]*</s//<Item Label=\"x\">0</"
  "an Item with a separator|schema|0,/<Item Label=\"\([^\"]*\)\">[0-9-]*</s//<Item Label=\"\1\">1,000</"
  "an Item without Label|schema|0,/<Item Label=\"[^\"]*\">/s//<Item>/"
  "a heading Amount that is no number|schema|s/<CurrentAssets Label=\"\([^\"]*\)\" Amount=\"[0-9-]*\"/<CurrentAssets Label=\"\1\" Amount=\"abc\"/"
  "a heading Amount of zero instead of empty|schema|s/<DeferredAssets Label=\"\([^\"]*\)\" Amount=\"[0-9-]*\"/<DeferredAssets Label=\"\1\" Amount=\"0\"/"
  "a date with separators|schema|s#<JIGYOUNENDOFROM>20240401<#<JIGYOUNENDOFROM>2024-04-01<#"
  "a date of seven digits|schema|s#<JIGYOUNENDOTO>20250331<#<JIGYOUNENDOTO>2025331<#"
  "an unknown pattern code|schema|s#<Cos>F3</Cos>#<Cos>F2</Cos>#"
  "a changed fixed pattern code|schema|s#<Doubtful>A2</Doubtful>#<Doubtful>A1</Doubtful>#"
  "a wrong prefix|schema|s#<GYOUMUPREFIX>KV25<#<GYOUMUPREFIX>KV24<#"
  "a function number that is no number|schema|s#<FUNCTIONID>3<#<FUNCTIONID>x<#"
  "a missing balance sheet|schema|s#<BalanceSheet>#<BalanceSheetX>#;s#</BalanceSheet>#</BalanceSheetX>#"
  "a section under another name|schema|s#<NetSales #<NetSalesX #;s#</NetSales>#</NetSalesX>#"
  "an unknown element in DATA|schema|s#<IncomeStatement>#<Extra></Extra><IncomeStatement>#"
  "a total line with children|schema|s#\"></GrossProfit>#\"><Item Label=\"x\">1</Item></GrossProfit>#"
  "a note out of place|schema|s#<PledgedAssets>#<NotesGoingConcernAssumption>#;s#</PledgedAssets>#</NotesGoingConcernAssumption>#"
  "a note with text but no Line|schema|0,/<Line>/s//<Line2>/;0,/<\/Line>/s//<\/Line2>/"
  "an unknown statement choice|schema|s#<Select>1<#<Select>3<#"
  "a change of net assets without its reason|schema|/<Reason>/d"
  "an Item with spaces around it|schema|0,/<Item Label=\"\([^\"]*\)\">\([0-9-]*\)</s//<Item Label=\"\1\"> \2 </"
  "a heading Amount with a space|schema|s/<CurrentAssets Label=\"\([^\"]*\)\" Amount=\"\([0-9-]*\)\"/<CurrentAssets Label=\"\1\" Amount=\"\2 \"/"
  "an Item above what one account holds|schema|0,/<Item Label=\"\([^\"]*\)\">[0-9-]*</s//<Item Label=\"\1\">922337203685478</"
  "an Item below what one account holds|schema|0,/<Item Label=\"\([^\"]*\)\">[0-9-]*</s//<Item Label=\"\1\">-922337203685478</"
  "a day that February lacks|schema|s#<JIGYOUNENDOTO>20250331<#<JIGYOUNENDOTO>20250231<#"
  "a leap day outside a leap year|schema|s#<JIGYOUNENDOTO>20250331<#<JIGYOUNENDOTO>20250229<#"
  "the same equity item twice|schema|s#<AccountList>$capital</AccountList>#<AccountList>$retained</AccountList>#"
  "equity items out of order|the equity item|s#<AccountList>$capital</AccountList>#<AccountList>$land</AccountList>#"
  "a fiscal year that ends before it starts|the fiscal year ends|s#<JIGYOUNENDOTO>20250331<#<JIGYOUNENDOTO>20240331<#"
  "Cos F1 with the schedule|Cos is F1|s#<Cos>F3</Cos>#<Cos>F1</Cos>#"
  "Cos F3 without the schedule|Cos is F3|/<ScheduleCostGoodsManufactured>/,/<\/ScheduleCostGoodsManufactured>/d"
)
failed=0
for entry in "${cases[@]}"; do
  what=${entry%%|*}; rest=${entry#*|}; who=${rest%%|*}; expression=${rest#*|}
  LC_ALL=C sed -e "$expression" "$sample" > "$work/damaged.xml"
  if cmp -s "$sample" "$work/damaged.xml"; then
    echo "FAIL: $what: the damage did not apply" >&2; failed=1; continue
  fi
  status=0
  "$tieout" --schema "$schema" "$work/damaged.xml" >/dev/null 2>"$work/reason" || status=$?
  reason=$(cat "$work/reason")
  [ "$who" = schema ] && expected="not valid against the schema" || expected=$who
  if [ "$status" -ne 2 ]; then
    echo "FAIL: $what: exit $status, not 2" >&2; failed=1
  elif [[ "$reason" != *": $expected"* ]]; then
    echo "FAIL: $what: refused for another reason: $reason" >&2; failed=1
  else
    echo "refused: $what (${reason#*.xml: })"
  fi
done
exit $failed
