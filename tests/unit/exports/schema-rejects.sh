#!/usr/bin/env bash
# The schema is strict enough to catch a regression: the sample's export passes, and each
# damaged copy of it below is refused.   schema-rejects.sh SCHEMA SAMPLE_XML
set -euo pipefail
schema=$1; sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

xmllint --noout --schema "$schema" "$sample" 2>/dev/null || { echo "the sample itself is refused" >&2; exit 1; }

# what the damage is | sed expression (ASCII only, applied to the Shift_JIS bytes)
cases=(
  "an Item of zero yen|0,/<Item Label=\"[^\"]*\">[0-9-]*</s//<Item Label=\"x\">0</"
  "an Item with a separator|0,/<Item Label=\"\([^\"]*\)\">[0-9-]*</s//<Item Label=\"\1\">1,000</"
  "an Item without Label|0,/<Item Label=\"[^\"]*\">/s//<Item>/"
  "a heading Amount that is no number|s/<CurrentAssets Label=\"\([^\"]*\)\" Amount=\"[0-9-]*\"/<CurrentAssets Label=\"\1\" Amount=\"abc\"/"
  "a heading Amount of zero instead of empty|s/<DeferredAssets Label=\"\([^\"]*\)\" Amount=\"[0-9-]*\"/<DeferredAssets Label=\"\1\" Amount=\"0\"/"
  "a date with separators|s#<JIGYOUNENDOFROM>20240401<#<JIGYOUNENDOFROM>2024-04-01<#"
  "a date of seven digits|s#<JIGYOUNENDOTO>20250331<#<JIGYOUNENDOTO>2025331<#"
  "an unknown pattern code|s#<Cos>F3</Cos>#<Cos>F2</Cos>#"
  "a changed fixed pattern code|s#<Doubtful>A2</Doubtful>#<Doubtful>A1</Doubtful>#"
  "a wrong prefix|s#<GYOUMUPREFIX>KV25<#<GYOUMUPREFIX>KV24<#"
  "a function number that is no number|s#<FUNCTIONID>3<#<FUNCTIONID>x<#"
  "a missing balance sheet|s#<BalanceSheet>#<BalanceSheetX>#;s#</BalanceSheet>#</BalanceSheetX>#"
  "a section under another name|s#<NetSales #<NetSalesX #;s#</NetSales>#</NetSalesX>#"
  "an unknown element in DATA|s#<IncomeStatement>#<Extra></Extra><IncomeStatement>#"
  "a total line with children|s#\"></GrossProfit>#\"><Item Label=\"x\">1</Item></GrossProfit>#"
  "a note out of place|s#<PledgedAssets>#<NotesGoingConcernAssumption>#;s#</PledgedAssets>#</NotesGoingConcernAssumption>#"
  "a note with text but no Line|0,/<Line>/s//<Line2>/;0,/<\/Line>/s//<\/Line2>/"
  "an unknown statement choice|s#<Select>1<#<Select>3<#"
  "a change of net assets without its reason|/<Reason>/d"
)
failed=0
for entry in "${cases[@]}"; do
  what=${entry%%|*}; expression=${entry#*|}
  LC_ALL=C sed -e "$expression" "$sample" > "$work/damaged.xml"
  if cmp -s "$sample" "$work/damaged.xml"; then
    echo "FAIL: $what: the damage did not apply" >&2; failed=1; continue
  fi
  if xmllint --noout --schema "$schema" "$work/damaged.xml" >/dev/null 2>&1; then
    echo "FAIL: $what: the schema accepted it" >&2; failed=1
  else
    echo "refused: $what"
  fi
done
exit $failed
