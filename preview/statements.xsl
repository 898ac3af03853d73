<?xml version="1.0" encoding="UTF-8"?>
<!--
  Turns an exported statements document into one HTML page for a person to read: the company,
  the fiscal year and the chosen months, each statement as a table indented by depth, the notes
  as text, and the tie-out (the same checks as tools/tieout, computed here).

  tools/tieout writes the page with its html option (see docs/integrating.md, The preview
  page); used alone:

    xsltproc -stringparam period-from 4 -stringparam period-to 3 preview/statements.xsl export-utf8.xml > export.html

  The page is UTF-8, self-contained (inline style, no scripts, nothing fetched). The chosen
  months are not part of the document; give them as parameters (run.sh takes them from the
  settings file), otherwise the page says so. Every figure of the document is shown from its own
  digits, so it is exact at any size. Under tools/tieout (its html option, as run.sh uses it) the
  tie-out's figures are the tool's, summed in integers; used alone, the stylesheet sums in XPath
  numbers, exact while every sum stays below 2^53 yen (9,007,199,254,740,992), and it reads the
  file as its processor does: convert the export from code page 932 first (see docs/integrating.md). A
  figure that is not whole yen as the export writes it, within what one account can hold, stops
  the page, as the schema and the tool refuse it.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:exsl="http://exslt.org/common"
    xmlns:p="urn:bel-export:preview"
    xmlns:t="urn:bel-export:tieout"
    exclude-result-prefixes="exsl p t">

  <xsl:output method="html" encoding="UTF-8" indent="yes"
      doctype-system="about:legacy-compat"/>

  <xsl:param name="period-from" select="''"/>
  <xsl:param name="period-to" select="''"/>

  <!-- Japanese names of the statements and of sections whose books have no heading row. -->
  <p:names>
    <p:n e="BalanceSheet">貸借対照表</p:n>
    <p:n e="IncomeStatement">損益計算書</p:n>
    <p:n e="ScheduleCostGoodsManufactured">製造原価報告書</p:n>
    <p:n e="ListNotesNonConsolidated">個別注記表</p:n>
    <p:n e="Assets">資産の部</p:n>
    <p:n e="CurrentAssets">流動資産</p:n>
    <p:n e="NoncurrentAssets">固定資産</p:n>
    <p:n e="PropertyPlantAndEquipment">有形固定資産</p:n>
    <p:n e="IntangibleAssets">無形固定資産</p:n>
    <p:n e="InvestmentsAndOtherAssets">投資その他の資産</p:n>
    <p:n e="DeferredAssets">繰延資産</p:n>
    <p:n e="Liabilities">負債の部</p:n>
    <p:n e="CurrentLiabilities">流動負債</p:n>
    <p:n e="NoncurrentLiabilities">固定負債</p:n>
    <p:n e="NetAssets">純資産の部</p:n>
    <p:n e="NetSales">売上高</p:n>
    <p:n e="CostOfSales">売上原価</p:n>
    <p:n e="GrossProfit">売上総利益</p:n>
    <p:n e="SellingGeneralAndAdministrativeExpenses">販売費及び一般管理費</p:n>
    <p:n e="OperatingIncome">営業利益</p:n>
    <p:n e="NonOperatingIncome">営業外収益</p:n>
    <p:n e="NonOperatingExpenses">営業外費用</p:n>
    <p:n e="OrdinaryIncome">経常利益</p:n>
    <p:n e="ExtraordinaryIncome">特別利益</p:n>
    <p:n e="ExtraordinaryLoss">特別損失</p:n>
    <p:n e="IncomeBeforeIncomeTaxes">税引前当期純利益</p:n>
    <p:n e="IncomeTaxes">法人税、住民税及び事業税</p:n>
    <p:n e="NetIncome">当期純利益</p:n>
    <p:n e="MaterialCost">材料費</p:n>
    <p:n e="LaborCost">労務費</p:n>
    <p:n e="OverheadExpenses">経費</p:n>
    <p:n e="TotalProductionCostUtilized">当期総製造費用</p:n>
    <p:n e="WorkProcessBeginningInventories">期首仕掛品棚卸高</p:n>
    <p:n e="SubtotalScheduleCostGoodsManufactured">合計</p:n>
    <p:n e="WorkProcessClosingInventories">期末仕掛品棚卸高</p:n>
    <p:n e="CostFinishedGoods">当期製品製造原価</p:n>
    <p:n e="NotesGoingConcernAssumption">継続企業の前提に関する注記</p:n>
    <p:n e="NotesSignificantAccountingPolicy">重要な会計方針に係る事項に関する注記</p:n>
    <p:n e="NoteBalanceSheet">貸借対照表に関する注記</p:n>
    <p:n e="NoteIncomeStatement">損益計算書に関する注記</p:n>
    <p:n e="NotesStatementChangesNetAssets">株主資本等変動計算書に関する注記</p:n>
    <p:n e="NotesTaxEffectAccounting">税効果会計に関する注記</p:n>
    <p:n e="NotesFixedAssetsUsingFinanceLease">リースにより使用する固定資産に関する注記</p:n>
    <p:n e="NotesRelatedPartyTransactions">関連当事者との取引に関する注記</p:n>
    <p:n e="NotesPerShareInformation">一株当たり情報に関する注記</p:n>
    <p:n e="NotesMaterialSubsequentEvents">重要な後発事象に関する注記</p:n>
    <p:n e="ItemsOtherNotes">その他の注記</p:n>
    <!-- The notes' own items: the title an accountant reads, in place of the element name. -->
    <p:n e="ValuationBasisValuationMethodAssets">資産の評価基準及び評価方法</p:n>
    <p:n e="ValuationBasisValuationMethodMarketableSecurities">有価証券の評価基準及び評価方法</p:n>
    <p:n e="ValuationBasisValuationMethodInventories">棚卸資産の評価基準及び評価方法</p:n>
    <p:n e="DepreciationMethodFixedAssets">固定資産の減価償却の方法</p:n>
    <p:n e="RecordingBasisReserves">引当金の計上基準</p:n>
    <p:n e="RecordingBasisRevenueExpense">収益及び費用の計上基準</p:n>
    <p:n e="OtherSignificantMattersFundamentalsPreparingFinancialStatements">その他計算書類作成のための基本となる重要な事項</p:n>
    <p:n e="InclusionInterestExpenseAcquisitionCost">支払利息の取得原価への算入</p:n>
    <p:n e="SignificantAccountingPoliciesOther">その他の重要な会計方針</p:n>
    <p:n e="SignificantAccountingPoliciesItemName">項目名</p:n>
    <p:n e="SignificantAccountingPoliciesDescription">内容</p:n>
    <p:n e="ChangesAccountingPrincipleProcedure">会計方針の変更</p:n>
    <p:n e="ChangesPresentation">表示方法の変更</p:n>
    <p:n e="PledgedAssets">担保に供している資産</p:n>
    <p:n e="AllowanceDoubtfulAccountsDeductedDirectlyAssets">資産から直接控除した貸倒引当金</p:n>
    <p:n e="AllowanceDoubtfulAccountsDeductedDirectlyCurrentAssets">流動資産から直接控除した貸倒引当金</p:n>
    <p:n e="AllowanceDoubtfulAccountsDeductedDirectlyLongTermInvestments">投資その他の資産から直接控除した貸倒引当金</p:n>
    <p:n e="DepreciationTangibleAssets">有形固定資産の減価償却累計額</p:n>
    <p:n e="AmountGuaranties">保証債務</p:n>
    <p:n e="AmountNotesReceivableDiscounted">受取手形割引高</p:n>
    <p:n e="AmountNotesReceivableEndorsed">受取手形裏書譲渡高</p:n>
    <p:n e="MaterialCompensationObligationDamageLitigation">損害賠償義務等の重要な係争事件</p:n>
    <p:n e="CircumstanceDoubtfulLoan">貸倒懸念債権等の状況</p:n>
    <p:n e="DishonoredNotesNotesPayable">不渡手形</p:n>
    <p:n e="MonetaryReceivablesPayablesAffiliates">関係会社に対する金銭債権及び金銭債務</p:n>
    <p:n e="MonetaryReceivablesPayablesAffiliatesDetails">明細</p:n>
    <p:n e="MonetaryReceivablesPayablesAffiliatesAccountName">科目</p:n>
    <p:n e="MonetaryReceivablesPayablesAffiliatesAmount">金額</p:n>
    <p:n e="MonetaryReceivablesPayablesDirectors">取締役等に対する金銭債権及び金銭債務</p:n>
    <p:n e="MonetaryReceivablesDirectors">金銭債権</p:n>
    <p:n e="MonetaryPayablesDirectors">金銭債務</p:n>
    <p:n e="ParentCompanySecuritiesMarketableSecurities">親会社株式</p:n>
    <p:n e="RecoverableInventoriesEtc">棚卸資産等</p:n>
    <p:n e="SignificantOwnershipReservedAssets">所有権が留保された重要な資産</p:n>
    <p:n e="RevaluationLandBusiness">事業用土地の再評価</p:n>
    <p:n e="RevenueReserveSpecialLaw">特別法上の準備金</p:n>
    <p:n e="AdvancedDepreciation">圧縮記帳額</p:n>
    <p:n e="NotesReceivablesNotesPayablesMaturedAtClosingDate">期末日満期手形</p:n>
    <p:n e="AccountingMethodNotesReceivablesNotesPayablesMaturedClosingDate">期末日満期手形の会計処理</p:n>
    <p:n e="NotesReceivablesNotesPayablesMaturedAtClosingDateNotesReceivables">受取手形</p:n>
    <p:n e="NotesReceivablesNotesPayablesMaturedAtClosingDateNotesPayables">支払手形</p:n>
    <p:n e="AccountingMethodConsumptionTaxes">消費税等の会計処理</p:n>
    <p:n e="OthersNotesBalanceSheet">その他の貸借対照表に関する注記</p:n>
    <p:n e="OthersNotesBalanceSheetItemName">項目名</p:n>
    <p:n e="OthersNotesBalanceSheetDescription">内容</p:n>
    <p:n e="TransactionsAffiliates">関係会社との取引高</p:n>
    <p:n e="SalesAffiliates">売上高</p:n>
    <p:n e="PurchaseAffiliates">仕入高</p:n>
    <p:n e="OtherOperatingTransactionsAffiliates">その他の営業取引高</p:n>
    <p:n e="NonoperatingTransactionsAffiliates">営業取引以外の取引高</p:n>
    <p:n e="ValuationLossDeductedClosingInventories">期末棚卸高から控除した評価損</p:n>
    <p:n e="ValuationLossDeductedClosingInventoriesDetails">明細</p:n>
    <p:n e="ValuationLossDeductedClosingInventoriesItemName">項目名</p:n>
    <p:n e="ValuationLossDeductedClosingInventoriesAmount">金額</p:n>
    <p:n e="IncomeTaxesPastYear">過年度法人税等</p:n>
    <p:n e="OtherNotesIncomeStatement">その他の損益計算書に関する注記</p:n>
    <p:n e="OtherNotesIncomeStatementItemName">項目名</p:n>
    <p:n e="OtherNotesIncomeStatementDescription">内容</p:n>
    <p:n e="MattersTypesTotalNumberSharesIssued">発行済株式の種類及び総数に関する事項</p:n>
    <p:n e="SharesIssued">発行済株式</p:n>
    <p:n e="IssuanceNewOrdinaryShares">普通株式</p:n>
    <p:n e="NumberSharesIncreasedDuringPeriodIssuanceNewOrdinaryShares">当期増加株式数</p:n>
    <p:n e="NumberSharesDecreasedDuringPeriodIssuanceNewOrdinaryShares">当期減少株式数</p:n>
    <p:n e="NumberSharesIssuanceNewOrdinaryShares">株式数</p:n>
    <p:n e="RemarksIssuanceNewOrdinaryShares">摘要</p:n>
    <p:n e="IssuanceNewPreferenceShares">優先株式</p:n>
    <p:n e="NumberSharesIncreasedDuringPeriodIssuanceNewPreferenceShares">当期増加株式数</p:n>
    <p:n e="NumberSharesDecreasedDuringPeriodIssuanceNewPreferenceShares">当期減少株式数</p:n>
    <p:n e="NumberSharesEndPreviousPeriodIssuanceNewPreferenceShares">前期末株式数</p:n>
    <p:n e="RemarksIssuanceNewPreferenceShares">摘要</p:n>
    <p:n e="TotalSharesIssued">合計</p:n>
    <p:n e="NumberSharesIncreasedDuringPeriodTotalSharesIssued">当期増加株式数</p:n>
    <p:n e="NumberSharesDecreasedDuringPeriodTotalSharesIssued">当期減少株式数</p:n>
    <p:n e="NumberSharesEndPreviousPeriodTotalSharesIssued">前期末株式数</p:n>
    <p:n e="RemarksTotalSharesIssued">摘要</p:n>
    <p:n e="MattersTypesTotalNumberTreasuryStock">自己株式の種類及び株式数に関する事項</p:n>
    <p:n e="TreasuryStockTypesTotalNumber">自己株式</p:n>
    <p:n e="TreasuryOrdinaryShares">普通株式</p:n>
    <p:n e="NumberSharesIncreasedDuringPeriodTreasuryOrdinaryShares">当期増加株式数</p:n>
    <p:n e="NumberSharesDecreasedDuringPeriodTreasuryOrdinaryShares">当期減少株式数</p:n>
    <p:n e="NumberSharesTreasuryOrdinaryShares">株式数</p:n>
    <p:n e="RemarksTreasuryOrdinaryShares">摘要</p:n>
    <p:n e="TotalTreasuryOrdinaryShares">合計</p:n>
    <p:n e="NumberSharesIncreasedDuringPeriodTotalTreasuryOrdinaryShares">当期増加株式数</p:n>
    <p:n e="NumberSharesDecreasedDuringPeriodTotalTreasuryOrdinaryShares">当期減少株式数</p:n>
    <p:n e="NumberSharesTotalTreasuryOrdinaryShares">株式数</p:n>
    <p:n e="RemarksTotalTreasuryOrdinaryShares">摘要</p:n>
    <p:n e="MattersSubscriptionRightsSharesTreasurySubscriptionRightsShares">新株予約権及び自己新株予約権に関する事項</p:n>
    <p:n e="BreakdownSubscriptionRightsShares">新株予約権の内訳</p:n>
    <p:n e="TypeStocksPurposeSubscriptionRightsShares">目的となる株式の種類</p:n>
    <p:n e="NumberSharesPurposeSubscriptionRightsShares">目的となる株式の数</p:n>
    <p:n e="NumberSharesIncreasedDuringPeriodSubscriptionRightsShares">当期増加株式数</p:n>
    <p:n e="NumberSharesDecreasedDuringPeriodSubscriptionRightsShares">当期減少株式数</p:n>
    <p:n e="NumberSharesEndPreviousPeriodSubscriptionRightsShares">前期末株式数</p:n>
    <p:n e="SubscriptionRightsSharesBalanceEndCurrentPeriod">当期末残高</p:n>
    <p:n e="RemarksSubscriptionRightsShares">摘要</p:n>
    <p:n e="MattersTreasurySubscriptionRightsShares">自己新株予約権に関する事項</p:n>
    <p:n e="TypeStocksPurposeTreasurySubscriptionRightsShares">目的となる株式の種類</p:n>
    <p:n e="NumberSharesPurposeTreasurySubscriptionRightsShares">目的となる株式の数</p:n>
    <p:n e="TreasurySubscriptionRightsSharesBalanceEndCurrentPeriod">当期末残高</p:n>
    <p:n e="MattersDividends">配当に関する事項</p:n>
    <p:n e="InCaseCashDividend">金銭による配当</p:n>
    <p:n e="ItemsCashDividendTypeStocks">株式の種類ごとの配当</p:n>
    <p:n e="TypeStocksCashDividend">株式の種類</p:n>
    <p:n e="ResolutionCashDividend">決議</p:n>
    <p:n e="TotalDividendCashDividend">配当金の総額</p:n>
    <p:n e="DividendsPerShareCashDividend">一株当たり配当額</p:n>
    <p:n e="RecordDateCashDividend">基準日</p:n>
    <p:n e="EffectiveDateCashDividend">効力発生日</p:n>
    <p:n e="InCasePropertyDividend">金銭以外の財産による配当</p:n>
    <p:n e="ItemsPropertyDividendTypeStocks">株式の種類ごとの配当</p:n>
    <p:n e="TypeStocksPropertyDividend">株式の種類</p:n>
    <p:n e="ResolutionPropertyDividend">決議</p:n>
    <p:n e="TypeDividendProperty">配当財産の種類</p:n>
    <p:n e="BookValueDividendProperty">配当財産の帳簿価額</p:n>
    <p:n e="DividendsPerSharePropertyDividend">一株当たり配当額</p:n>
    <p:n e="RecordDatePropertyDividend">基準日</p:n>
    <p:n e="EffectiveDatePropertyDividend">効力発生日</p:n>
    <p:n e="DividendsWhichEffectiveDatesAreAfterPeriodDividendsWhichRecordDatesArePeriod">基準日が当期に属する配当のうち効力発生日が翌期となるもの</p:n>
    <p:n e="FundsDividendAfterPeriod">配当の原資</p:n>
    <p:n e="InCaseCashDividendAfterPeriod">金銭による配当</p:n>
    <p:n e="ItemsCashDividendAfterPeriodTypeStocks">株式の種類ごとの配当</p:n>
    <p:n e="TypeStocksCashDividendAfterPeriod">株式の種類</p:n>
    <p:n e="ResolutionCashDividendAfterPeriod">決議</p:n>
    <p:n e="TotalDividendCashDividendAfterPeriod">配当金の総額</p:n>
    <p:n e="DividendsPerShareCashDividendAfterPeriod">一株当たり配当額</p:n>
    <p:n e="RecordDateCashDividendAfterPeriod">基準日</p:n>
    <p:n e="EffectiveDateCashDividendAfterPeriod">効力発生日</p:n>
    <p:n e="InCasePropertyDividendAfterPeriod">金銭以外の財産による配当</p:n>
    <p:n e="ItemsPropertyDividendAfterPeriodTypeStocks">株式の種類ごとの配当</p:n>
    <p:n e="TypeStocksPropertyDividendAfterPeriod">株式の種類</p:n>
    <p:n e="ResolutionPropertyDividendAfterPeriod">決議</p:n>
    <p:n e="TypeDividendPropertyAfterPeriod">配当財産の種類</p:n>
    <p:n e="BookValueDividendPropertyAfterPeriod">配当財産の帳簿価額</p:n>
    <p:n e="DividendsPerSharePropertyDividendAfterPeriod">一株当たり配当額</p:n>
    <p:n e="RecordDatePropertyDividendAfterPeriod">基準日</p:n>
    <p:n e="EffectiveDatePropertyDividendAfterPeriod">効力発生日</p:n>
    <p:n e="MajorCauseDeferredTaxAssets">繰延税金資産の発生の主な原因</p:n>
    <p:n e="MajorCauseDeferredTaxLiabilities">繰延税金負債の発生の主な原因</p:n>
    <p:n e="EquivalentValueAcquisitionValueEndPeriod">取得価額相当額</p:n>
    <p:n e="EquivalentValueAccumulatedDepreciationEndPeriod">減価償却累計額相当額</p:n>
    <p:n e="EquivalentValueUnexpiredLeasePaymentEndPeriod">未経過リース料期末残高相当額</p:n>
    <p:n e="OtherSignificantMattersLeasedAssets">リース資産に関するその他の重要な事項</p:n>
    <p:n e="BreakdownRelatedPartyTransactions">関連当事者との取引の内訳</p:n>
    <p:n e="NameRelatedParty">関連当事者の名称</p:n>
    <p:n e="RatioVotingRightsOwnedCompanyTotalVotingRightsOwnedAllShareholdersRelatedParty">当社が有する関連当事者の議決権の割合</p:n>
    <p:n e="RatioVotingRightsOwnedRelatedPartyTotalVotingRightsOwnedAllShareholdersCompany">関連当事者が有する当社の議決権の割合</p:n>
    <p:n e="RelationshipCompanyRelatedParty">当社との関係</p:n>
    <p:n e="DetailsTransactions">取引の内容</p:n>
    <p:n e="TransactionAmountTransactionType">取引の種類別の取引金額</p:n>
    <p:n e="ItemsTransactions">取引</p:n>
    <p:n e="TransactionType">取引の種類</p:n>
    <p:n e="TransactionAmount">取引金額</p:n>
    <p:n e="TransactionTermsDecisionPolicyTransactionTerms">取引条件及び取引条件の決定方針</p:n>
    <p:n e="EndingBalancesMajorItemsReceivablesPayablesTransactions">取引により発生した債権債務の主な科目別の期末残高</p:n>
    <p:n e="ChangesTransactionTerms">取引条件の変更</p:n>
    <p:n e="NetAssetsPerShare">一株当たりの純資産額</p:n>
    <p:n e="NetIncomeNetLossPerShare">一株当たりの当期純利益又は当期純損失</p:n>
    <p:n e="ItemNameOtherNotes">項目名</p:n>
    <p:n e="ItemDescriptionOtherNotes">内容</p:n>
    <p:n e="Balance sheet">貸借の一致</p:n>
    <p:n e="Balance sheet sections">貸借対照表の区分と表示科目</p:n>
    <p:n e="Income statement sections">損益計算書の区分と表示科目</p:n>
    <p:n e="Cost of goods manufactured sections">製造原価報告書の区分と表示科目</p:n>
    <p:n e="Income statement steps">損益計算書の段階利益</p:n>
    <p:n e="Net income">当期純利益（損益計算書と株主資本等変動計算書）</p:n>
    <p:n e="Cost of goods manufactured">製造原価（製造原価報告書と損益計算書）</p:n>
  </p:names>
  <xsl:variable name="names" select="document('')/*/p:names/p:n"/>

  <!-- Lines that state a computed total: not sections, they show nothing of their own. -->
  <xsl:variable name="total-lines"
      select="'|GrossProfit|OperatingIncome|OrdinaryIncome|IncomeBeforeIncomeTaxes|NetIncome|TotalProductionCostUtilized|SubtotalScheduleCostGoodsManufactured|CostFinishedGoods|'"/>

  <xsl:variable name="data" select="/REPORT/DATA"/>
  <xsl:variable name="bs" select="$data/BalanceSheet"/>
  <xsl:variable name="pl" select="$data/IncomeStatement"/>
  <xsl:variable name="cm" select="$data/ScheduleCostGoodsManufactured"/>
  <xsl:variable name="net-income-reason" select="'当期純利益'"/>

  <!-- Figures that are not whole yen as the export writes them: an optional minus sign and
       digits, no leading zero, never zero itself (zero balances are never listed), no spaces or
       separators, within what one account can hold
       (922,337,203,685,477 yen; 15 digits, so the comparison as a number is exact). Such a
       document is refused, as the schema and tools/tieout refuse it. The long concat() is the
       figure without its minus sign. -->
  <xsl:variable name="largest-account-yen" select="922337203685477"/>
  <xsl:variable name="malformed-accounts" select="($data//Item | $data//@Amount[. != ''])[not(
      string-length(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.)))) &gt; 0
      and translate(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.))), '0123456789', '') = ''
      and not(starts-with(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.))), '0'))
      and number(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.)))) &lt;= $largest-account-yen)]"/>
  <!-- The sums of the statement of changes in net assets: signed 64-bit yen, compared in two
       parts since 19 digits are beyond what an XPath number holds exactly. -->
  <xsl:variable name="malformed-sums" select="$data/StatementChangesNetAssets//*[self::BalanceEndPreviousPeriod
      or self::TotalChangesItemsDuringPeriod or self::Amount or self::BalanceEndCurrentPeriod][not(
      string-length(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.)))) &gt; 0
      and translate(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.))), '0123456789', '') = ''
      and not(starts-with(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.))), '0') and string(.) != '0')
      and (string-length(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.)))) &lt; 19 or (string-length(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.)))) = 19
        and (number(substring(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.))), 1, 10)) &lt; 9223372036 or (number(substring(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.))), 1, 10)) = 9223372036
          and number(substring(concat(substring-after(., '-'), substring(., 1, number(not(starts-with(., '-'))) * string-length(.))), 11)) &lt;= 854775807)))))]"/>
  <xsl:variable name="malformed" select="$malformed-accounts | $malformed-sums"/>

  <!-- ===== Page ===== -->

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="REPORT/DATA/BalanceSheet and REPORT/DATA/IncomeStatement and $malformed">
        <xsl:message terminate="yes">
          <xsl:value-of select="concat('not an exported statements document: ', local-name($malformed[1]/..), ' ', local-name($malformed[1]), ' &quot;', $malformed[1], '&quot; is not a whole number of yen within the limits of the export')"/>
        </xsl:message>
      </xsl:when>
      <xsl:when test="REPORT/DATA/BalanceSheet and REPORT/DATA/IncomeStatement">
        <xsl:apply-templates select="REPORT"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:message terminate="yes">not an exported statements document: no REPORT/DATA with BalanceSheet and IncomeStatement</xsl:message>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="REPORT">
    <html lang="ja">
      <head>
        <meta charset="UTF-8"/>
        <title>決算書 <xsl:value-of select="BASIC/KOMONSAKINAME"/></title>
        <style>
          body { font-family: "IPAPGothic", "Noto Sans CJK JP", sans-serif; margin: 2em auto; padding: 0 1.5em; max-width: 60em; color: #222; }
          h1 { font-size: 1.5em; border-bottom: 2px solid #345; padding-bottom: .3em; }
          h2 { font-size: 1.2em; margin-top: 2em; background: #eef2f6; padding: .3em .5em; }
          dl.facts { display: grid; grid-template-columns: max-content auto; gap: .2em 1.5em; }
          dl.facts dt { font-weight: bold; }
          dl.facts dd { margin: 0; }
          table { border-collapse: collapse; width: 100%; }
          td, th { padding: .15em .6em; border-bottom: 1px solid #e3e3e3; }
          th { text-align: left; background: #f6f6f6; }
          td.yen, th.yen { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; width: 9em; }
          td.status { white-space: nowrap; width: 6em; }
          tr.group th { background: #fafafa; font-weight: bold; padding-top: .6em; }
          tr.section td { font-weight: bold; }
          tr.total td { font-weight: bold; border-top: 1px solid #888; }
          .code { color: #888; font-size: .8em; font-weight: normal; }
          section.note { margin: .4em 0 .4em 1.2em; }
          section.note h3, section.note h4 { font-size: 1em; margin: .6em 0 .2em; }
          p.line { margin: 0; white-space: pre-wrap; min-height: 1.2em; }
          tr.agrees td.status, tr.within td.status { color: #1a6e1a; }
          tr.differs td.status, tr.missing td.status { color: #b01010; font-weight: bold; }
          tr.informative td.status { color: #8a5a00; }
          p.verdict { font-weight: bold; font-size: 1.1em; }
          p.verdict.ties { color: #1a6e1a; }
          p.verdict.fails { color: #b01010; }
        </style>
      </head>
      <body>
        <h1>決算書 <xsl:value-of select="BASIC/KOMONSAKINAME"/></h1>
        <dl class="facts">
          <dt>会社名</dt><dd id="company"><xsl:value-of select="BASIC/KOMONSAKINAME"/></dd>
          <dt>事業年度</dt>
          <dd id="fiscal-year">
            <xsl:call-template name="date"><xsl:with-param name="d" select="BASIC/JIGYOUNENDOFROM"/></xsl:call-template>
            <xsl:text> 〜 </xsl:text>
            <xsl:call-template name="date"><xsl:with-param name="d" select="BASIC/JIGYOUNENDOTO"/></xsl:call-template>
          </dd>
          <dt>集計期間</dt>
          <dd id="period">
            <xsl:choose>
              <xsl:when test="$period-from != '' and $period-to != ''">
                <xsl:value-of select="concat($period-from, '月 〜 ', $period-to, '月')"/>
              </xsl:when>
              <xsl:otherwise>（ファイルには記録されていません）</xsl:otherwise>
            </xsl:choose>
          </dd>
          <dt>検算</dt>
          <dd id="tie-out-summary">
            <xsl:choose>
              <xsl:when test="not($findings)">一致（ページ末尾の検算を参照）</xsl:when>
              <xsl:otherwise><xsl:value-of select="concat('不一致 ', count($findings), ' 件（ページ末尾の検算を参照）')"/></xsl:otherwise>
            </xsl:choose>
          </dd>
          <dt>作成</dt>
          <dd><xsl:value-of select="concat(SYSTEM/PROGRAMNAME, ' ', SYSTEM/PROGRAMVER)"/></dd>
        </dl>
        <xsl:apply-templates select="DATA/*"/>
        <xsl:call-template name="tie-out"/>
      </body>
    </html>
  </xsl:template>

  <!-- yyyymmdd as 2024年4月1日. -->
  <xsl:template name="date">
    <xsl:param name="d"/>
    <xsl:value-of select="concat(substring($d, 1, 4), '年', number(substring($d, 5, 2)), '月', number(substring($d, 7, 2)), '日')"/>
  </xsl:template>

  <!-- ===== Amounts ===== -->

  <!-- Whole yen with thousands separators; negatives with △, as Japanese statements write them.
       Works on the digits, so any length stays exact. -->
  <xsl:template name="yen">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="string($text) = ''"/>
      <xsl:when test="starts-with($text, '-')">
        <xsl:text>△</xsl:text>
        <xsl:call-template name="group"><xsl:with-param name="digits" select="substring($text, 2)"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="group"><xsl:with-param name="digits" select="$text"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="group">
    <xsl:param name="digits"/>
    <xsl:variable name="n" select="string-length($digits)"/>
    <xsl:choose>
      <xsl:when test="$n &gt; 3">
        <xsl:call-template name="group"><xsl:with-param name="digits" select="substring($digits, 1, $n - 3)"/></xsl:call-template>
        <xsl:value-of select="concat(',', substring($digits, $n - 2))"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$digits"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ===== Statements ===== -->

  <xsl:template name="name-of">
    <xsl:param name="element"/>
    <xsl:variable name="ja" select="$names[@e = $element]"/>
    <xsl:choose>
      <xsl:when test="$ja"><xsl:value-of select="$ja"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$element"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="BalanceSheet | IncomeStatement | ScheduleCostGoodsManufactured">
    <h2 id="{local-name()}">
      <xsl:call-template name="name-of"><xsl:with-param name="element" select="local-name()"/></xsl:call-template>
    </h2>
    <table class="statement">
      <tr><th>科目</th><th class="yen">金額（円）</th></tr>
      <xsl:apply-templates select="*" mode="row"/>
    </table>
  </xsl:template>

  <!-- Indentation by depth below the statement. -->
  <xsl:template name="indent">
    <xsl:value-of select="concat('padding-left:', 0.3 + 1.4 * (count(ancestor::*) - 3), 'em')"/>
  </xsl:template>

  <xsl:template match="Item" mode="row">
    <tr class="item">
      <td><xsl:attribute name="style"><xsl:call-template name="indent"/></xsl:attribute><xsl:value-of select="@Label"/></td>
      <td class="yen"><xsl:call-template name="yen"><xsl:with-param name="text" select="normalize-space(.)"/></xsl:call-template></td>
    </tr>
  </xsl:template>

  <xsl:template match="*" mode="row">
    <xsl:variable name="total" select="contains($total-lines, concat('|', local-name(), '|'))"/>
    <tr>
      <xsl:attribute name="class"><xsl:choose><xsl:when test="$total">total</xsl:when><xsl:otherwise>section</xsl:otherwise></xsl:choose></xsl:attribute>
      <td>
        <xsl:attribute name="style"><xsl:call-template name="indent"/></xsl:attribute>
        <xsl:choose>
          <xsl:when test="string(@Label) != ''"><xsl:value-of select="@Label"/></xsl:when>
          <xsl:otherwise><xsl:call-template name="name-of"><xsl:with-param name="element" select="local-name()"/></xsl:call-template></xsl:otherwise>
        </xsl:choose>
      </td>
      <td class="yen">
        <xsl:if test="@Amount">
          <xsl:call-template name="yen">
            <xsl:with-param name="text"><xsl:choose><xsl:when test="@Amount = ''">0</xsl:when><xsl:otherwise><xsl:value-of select="@Amount"/></xsl:otherwise></xsl:choose></xsl:with-param>
          </xsl:call-template>
        </xsl:if>
      </td>
    </tr>
    <xsl:apply-templates select="*" mode="row"/>
  </xsl:template>

  <!-- Statement of changes in net assets: one row per equity item. -->
  <xsl:template match="StatementChangesNetAssets">
    <h2 id="StatementChangesNetAssets">
      <xsl:choose>
        <xsl:when test="Select = 2">社員資本等変動計算書</xsl:when>
        <xsl:otherwise>株主資本等変動計算書</xsl:otherwise>
      </xsl:choose>
    </h2>
    <table class="statement">
      <tr><th>科目</th><th class="yen">前期末残高</th><th class="yen">当期変動額</th><th class="yen">うち当期純利益</th><th class="yen">当期末残高</th></tr>
      <xsl:for-each select="ChangesNetAssetsItem">
        <tr class="item">
          <td><xsl:value-of select="AccountList"/></td>
          <td class="yen"><xsl:call-template name="yen"><xsl:with-param name="text" select="BalanceEndPreviousPeriod"/></xsl:call-template></td>
          <td class="yen"><xsl:call-template name="yen"><xsl:with-param name="text" select="ChangesItemsDuringPeriod/TotalChangesItemsDuringPeriod"/></xsl:call-template></td>
          <td class="yen"><xsl:call-template name="yen"><xsl:with-param name="text" select="ChangesItemsDuringPeriod/ChangesItem[Reason = $net-income-reason]/Amount"/></xsl:call-template></td>
          <td class="yen"><xsl:call-template name="yen"><xsl:with-param name="text" select="BalanceEndCurrentPeriod"/></xsl:call-template></td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- Notes: each shown note with its text lines, sub-notes inside it. -->
  <xsl:template match="ListNotesNonConsolidated">
    <h2 id="ListNotesNonConsolidated">個別注記表</h2>
    <xsl:apply-templates select="*" mode="note"/>
  </xsl:template>

  <xsl:template match="*" mode="note">
    <section class="note" data-element="{local-name()}">
      <xsl:element name="{concat('h', 3 + number(count(ancestor::*) &gt; 3))}">
        <xsl:call-template name="name-of"><xsl:with-param name="element" select="local-name()"/></xsl:call-template>
      </xsl:element>
      <xsl:for-each select="Line">
        <p class="line"><xsl:value-of select="."/></p>
      </xsl:for-each>
      <xsl:apply-templates select="*[not(self::Line)]" mode="note"/>
    </section>
  </xsl:template>

  <!-- ===== Tie-out ===== -->

  <!-- What a section shows: its items and each subsection by its own figure, as "sum count".
       Items are summed at once (a section may list thousands); only subsections, a handful at
       most, are walked one by one. -->
  <xsl:template name="shown">
    <xsl:param name="nodes"/>
    <xsl:call-template name="subsections">
      <xsl:with-param name="nodes" select="$nodes[local-name() != 'Item'][not(contains($total-lines, concat('|', local-name(), '|')))]"/>
      <xsl:with-param name="sum" select="sum($nodes[local-name() = 'Item'])"/>
      <xsl:with-param name="count" select="count($nodes[local-name() = 'Item'])"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="subsections">
    <xsl:param name="nodes"/>
    <xsl:param name="i" select="1"/>
    <xsl:param name="sum" select="0"/>
    <xsl:param name="count" select="0"/>
    <xsl:choose>
      <xsl:when test="$i &gt; count($nodes)"><xsl:value-of select="concat(format-number($sum, '0'), ' ', $count)"/></xsl:when>
      <xsl:otherwise>
        <xsl:variable name="measured"><xsl:call-template name="figure"><xsl:with-param name="node" select="$nodes[$i]"/></xsl:call-template></xsl:variable>
        <xsl:call-template name="subsections">
          <xsl:with-param name="nodes" select="$nodes"/>
          <xsl:with-param name="i" select="$i + 1"/>
          <xsl:with-param name="sum" select="$sum + number(substring-before($measured, ' '))"/>
          <xsl:with-param name="count" select="$count + number(substring-after($measured, ' '))"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A section's figure as "value count": its heading's Amount, or what it shows without one. -->
  <xsl:template name="figure">
    <xsl:param name="node"/>
    <xsl:choose>
      <xsl:when test="$node/@Amount"><xsl:value-of select="concat(format-number(sum($node/@Amount[. != '']), '0'), ' 1')"/></xsl:when>
      <xsl:otherwise><xsl:call-template name="shown"><xsl:with-param name="nodes" select="$node/*"/></xsl:call-template></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="check">
    <xsl:param name="group"/>
    <xsl:param name="subject"/>
    <xsl:param name="basis"/>
    <xsl:param name="stated" select="0"/>
    <xsl:param name="computed" select="0"/>
    <xsl:param name="tolerance" select="0"/>
    <xsl:param name="binding" select="'yes'"/>
    <xsl:param name="missing" select="''"/>
    <xsl:param name="note" select="''"/>
    <xsl:variable name="difference" select="$stated - $computed"/>
    <xsl:variable name="magnitude" select="$difference * (1 - 2 * number($difference &lt; 0))"/>
    <check group="{$group}" subject="{$subject}" basis="{$basis}" stated="{format-number($stated, '0')}" computed="{format-number($computed, '0')}"
           difference="{format-number($difference, '0')}" binding="{$binding}" note="{concat($missing, $note)}">
      <xsl:attribute name="status">
        <xsl:choose>
          <xsl:when test="$missing != ''">missing</xsl:when>
          <xsl:when test="$magnitude = 0">agrees</xsl:when>
          <xsl:when test="$magnitude &lt;= $tolerance">within</xsl:when>
          <xsl:otherwise>differs</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
    </check>
  </xsl:template>

  <xsl:template name="subject">
    <xsl:param name="node"/>
    <xsl:value-of select="local-name($node)"/>
    <xsl:if test="string($node/@Label) != ''"><xsl:value-of select="concat(' ', $node/@Label)"/></xsl:if>
  </xsl:template>

  <!-- The value of a figure "value count". -->
  <xsl:template name="value-of-figure">
    <xsl:param name="node"/>
    <xsl:variable name="f"><xsl:call-template name="figure"><xsl:with-param name="node" select="$node"/></xsl:call-template></xsl:variable>
    <xsl:value-of select="substring-before($f, ' ')"/>
  </xsl:template>

  <!-- Every section with a heading, against what it shows. -->
  <xsl:template name="section-checks">
    <xsl:param name="statement"/>
    <xsl:param name="group"/>
    <xsl:for-each select="$statement//*[@Amount][local-name() != 'Item'][not(contains($total-lines, concat('|', local-name(), '|')))]">
      <xsl:variable name="shown"><xsl:call-template name="shown"><xsl:with-param name="nodes" select="*"/></xsl:call-template></xsl:variable>
      <xsl:call-template name="check">
        <xsl:with-param name="group" select="$group"/>
        <xsl:with-param name="subject"><xsl:call-template name="subject"><xsl:with-param name="node" select="."/></xsl:call-template></xsl:with-param>
        <xsl:with-param name="basis" select="concat('what ', local-name(), ' shows')"/>
        <xsl:with-param name="stated" select="sum(@Amount[. != ''])"/>
        <xsl:with-param name="computed" select="number(substring-before($shown, ' '))"/>
        <xsl:with-param name="tolerance" select="number(substring-after($shown, ' '))"/>
        <xsl:with-param name="binding" select="'no'"/>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <!-- A chain of computed totals: each step's terms are sections or earlier totals ("+Name" or
       "-Name", separated by spaces); a total the books lack is carried on as computed. -->
  <xsl:template name="chain">
    <xsl:param name="statement"/>
    <xsl:param name="group"/>
    <xsl:param name="steps"/>
    <xsl:param name="carried" select="''"/>
    <xsl:if test="$steps">
      <xsl:variable name="step" select="$steps[1]"/>
      <xsl:variable name="terms">
        <xsl:call-template name="terms">
          <xsl:with-param name="statement" select="$statement"/>
          <xsl:with-param name="terms" select="$step/p:t"/>
          <xsl:with-param name="carried" select="$carried"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:variable name="computed" select="number(substring-before($terms, ' '))"/>
      <xsl:variable name="total" select="$statement/*[local-name() = $step/@total]"/>
      <xsl:variable name="basis">
        <xsl:for-each select="$step/p:t">
          <xsl:if test="position() &gt; 1"><xsl:value-of select="concat(' ', substring(@s, 1, 1), ' ')"/></xsl:if>
          <xsl:value-of select="."/>
        </xsl:for-each>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="$total">
          <xsl:call-template name="check">
            <xsl:with-param name="group" select="$group"/>
            <xsl:with-param name="subject"><xsl:call-template name="subject"><xsl:with-param name="node" select="$total"/></xsl:call-template></xsl:with-param>
            <xsl:with-param name="basis" select="$basis"/>
            <xsl:with-param name="stated"><xsl:call-template name="value-of-figure"><xsl:with-param name="node" select="$total"/></xsl:call-template></xsl:with-param>
            <xsl:with-param name="computed" select="$computed"/>
            <xsl:with-param name="tolerance" select="number(substring-after($terms, ' '))"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="check">
            <xsl:with-param name="group" select="$group"/>
            <xsl:with-param name="subject" select="$step/@total"/>
            <xsl:with-param name="basis" select="$basis"/>
            <xsl:with-param name="computed" select="$computed"/>
            <xsl:with-param name="binding" select="'no'"/>
            <xsl:with-param name="missing" select="concat('no ', $step/@total, ' line in the books')"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:call-template name="chain">
        <xsl:with-param name="statement" select="$statement"/>
        <xsl:with-param name="group" select="$group"/>
        <xsl:with-param name="steps" select="$steps[position() &gt; 1]"/>
        <xsl:with-param name="carried">
          <xsl:value-of select="$carried"/>
          <xsl:if test="not($total)"><xsl:value-of select="concat('|', $step/@total, '=', format-number($computed, '0'), '|')"/></xsl:if>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Sum of signed terms as "value count". -->
  <xsl:template name="terms">
    <xsl:param name="statement"/>
    <xsl:param name="terms"/>
    <xsl:param name="carried"/>
    <xsl:param name="sum" select="0"/>
    <xsl:param name="count" select="0"/>
    <xsl:choose>
      <xsl:when test="not($terms)"><xsl:value-of select="concat(format-number($sum, '0'), ' ', $count)"/></xsl:when>
      <xsl:otherwise>
        <xsl:variable name="term" select="$terms[1]"/>
        <xsl:variable name="node" select="$statement/*[local-name() = string($term)]"/>
        <xsl:variable name="measured">
          <xsl:choose>
            <xsl:when test="$node"><xsl:call-template name="figure"><xsl:with-param name="node" select="$node"/></xsl:call-template></xsl:when>
            <xsl:when test="contains($carried, concat('|', $term, '='))">
              <xsl:value-of select="concat(substring-before(substring-after($carried, concat('|', $term, '=')), '|'), ' 0')"/>
            </xsl:when>
            <xsl:otherwise>0 0</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:variable name="sign" select="1 - 2 * number($term/@s = '-')"/>
        <xsl:call-template name="terms">
          <xsl:with-param name="statement" select="$statement"/>
          <xsl:with-param name="terms" select="$terms[position() &gt; 1]"/>
          <xsl:with-param name="carried" select="$carried"/>
          <xsl:with-param name="sum" select="$sum + $sign * number(substring-before($measured, ' '))"/>
          <xsl:with-param name="count" select="$count + number(substring-after($measured, ' '))"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <p:chains>
    <p:chain id="pl">
      <p:step total="GrossProfit"><p:t s="+">NetSales</p:t><p:t s="-">CostOfSales</p:t></p:step>
      <p:step total="OperatingIncome"><p:t s="+">GrossProfit</p:t><p:t s="-">SellingGeneralAndAdministrativeExpenses</p:t></p:step>
      <p:step total="OrdinaryIncome"><p:t s="+">OperatingIncome</p:t><p:t s="+">NonOperatingIncome</p:t><p:t s="-">NonOperatingExpenses</p:t></p:step>
      <p:step total="IncomeBeforeIncomeTaxes"><p:t s="+">OrdinaryIncome</p:t><p:t s="+">ExtraordinaryIncome</p:t><p:t s="-">ExtraordinaryLoss</p:t></p:step>
      <p:step total="NetIncome"><p:t s="+">IncomeBeforeIncomeTaxes</p:t><p:t s="-">IncomeTaxes</p:t></p:step>
    </p:chain>
    <p:chain id="cm">
      <p:step total="TotalProductionCostUtilized"><p:t s="+">MaterialCost</p:t><p:t s="+">LaborCost</p:t><p:t s="+">OverheadExpenses</p:t></p:step>
      <p:step total="SubtotalScheduleCostGoodsManufactured"><p:t s="+">TotalProductionCostUtilized</p:t><p:t s="+">WorkProcessBeginningInventories</p:t></p:step>
      <p:step total="CostFinishedGoods"><p:t s="+">SubtotalScheduleCostGoodsManufactured</p:t><p:t s="-">WorkProcessClosingInventories</p:t></p:step>
    </p:chain>
  </p:chains>
  <xsl:variable name="chains" select="document('')/*/p:chains/p:chain"/>

  <!-- Every check, computed once: the page shows the verdict at the top and the table at the end. -->
  <xsl:variable name="checks-tree">
    <xsl:choose>
      <!-- Under the tool (tieout with its html option): the tool's checks, computed in integers. -->
      <xsl:when test="function-available('t:checks')"><xsl:copy-of select="t:checks()"/></xsl:when>
      <xsl:otherwise><xsl:call-template name="all-checks"/></xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="checks" select="exsl:node-set($checks-tree)/check"/>
  <xsl:variable name="findings" select="$checks[@binding = 'yes'][@status = 'differs' or @status = 'missing']"/>

  <xsl:template name="all-checks">
    <!-- Balance sheet: open books balance only with the period's net income, which stays in
         the income statement until it is closed into retained earnings. -->
    <xsl:variable name="a"><xsl:call-template name="figure"><xsl:with-param name="node" select="$bs/Assets"/></xsl:call-template></xsl:variable>
    <xsl:variable name="l"><xsl:call-template name="figure"><xsl:with-param name="node" select="$bs/Liabilities"/></xsl:call-template></xsl:variable>
    <xsl:variable name="n"><xsl:call-template name="figure"><xsl:with-param name="node" select="$bs/NetAssets"/></xsl:call-template></xsl:variable>
    <xsl:variable name="assets" select="number(substring-before($a, ' '))"/>
    <xsl:variable name="claims" select="number(substring-before($l, ' ')) + number(substring-before($n, ' '))"/>
    <xsl:variable name="figures" select="number(substring-after($a, ' ')) + number(substring-after($l, ' ')) + number(substring-after($n, ' '))"/>
    <xsl:variable name="net-income" select="sum($pl/NetIncome/@Amount[. != ''])"/>
    <xsl:variable name="gap" select="$assets - $claims"/>
    <xsl:variable name="gap-size" select="$gap * (1 - 2 * number($gap &lt; 0))"/>
    <xsl:variable name="after-income" select="($gap - $net-income) * (1 - 2 * number($gap - $net-income &lt; 0))"/>
    <xsl:variable name="subject"><xsl:call-template name="subject"><xsl:with-param name="node" select="$bs/Assets"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="not($bs/Assets and $bs/Liabilities and $bs/NetAssets)">
        <xsl:call-template name="check">
          <xsl:with-param name="group" select="'Balance sheet'"/>
          <xsl:with-param name="subject" select="'Assets'"/>
          <xsl:with-param name="basis" select="'Liabilities + NetAssets'"/>
          <xsl:with-param name="missing" select="'the balance sheet lacks Assets, Liabilities or NetAssets'"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$gap-size &gt; $figures - 1 and $net-income != 0 and $after-income &lt;= $figures">
        <xsl:call-template name="check">
          <xsl:with-param name="group" select="'Balance sheet'"/>
          <xsl:with-param name="subject" select="$subject"/>
          <xsl:with-param name="basis" select="'Liabilities + NetAssets + NetIncome'"/>
          <xsl:with-param name="stated" select="$assets"/>
          <xsl:with-param name="computed" select="$claims + $net-income"/>
          <xsl:with-param name="tolerance" select="$figures"/>
          <xsl:with-param name="note" select="&quot;the period's net income is not yet closed into net assets&quot;"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="check">
          <xsl:with-param name="group" select="'Balance sheet'"/>
          <xsl:with-param name="subject" select="$subject"/>
          <xsl:with-param name="basis" select="'Liabilities + NetAssets'"/>
          <xsl:with-param name="stated" select="$assets"/>
          <xsl:with-param name="computed" select="$claims"/>
          <xsl:with-param name="tolerance" select="$figures - 1"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>

    <xsl:call-template name="section-checks">
      <xsl:with-param name="statement" select="$bs"/>
      <xsl:with-param name="group" select="'Balance sheet sections'"/>
    </xsl:call-template>
    <xsl:call-template name="section-checks">
      <xsl:with-param name="statement" select="$pl"/>
      <xsl:with-param name="group" select="'Income statement sections'"/>
    </xsl:call-template>
    <xsl:call-template name="section-checks">
      <xsl:with-param name="statement" select="$cm"/>
      <xsl:with-param name="group" select="'Cost of goods manufactured sections'"/>
    </xsl:call-template>

    <xsl:call-template name="chain">
      <xsl:with-param name="statement" select="$pl"/>
      <xsl:with-param name="group" select="'Income statement steps'"/>
      <xsl:with-param name="steps" select="$chains[@id = 'pl']/p:step"/>
    </xsl:call-template>

    <!-- Net income in both statements. A zero net income writes no change item. -->
    <xsl:variable name="change" select="$data/StatementChangesNetAssets/ChangesNetAssetsItem/ChangesItemsDuringPeriod/ChangesItem[Reason = $net-income-reason]/Amount"/>
    <xsl:if test="$pl/NetIncome or $change">
      <xsl:call-template name="check">
        <xsl:with-param name="group" select="'Net income'"/>
        <xsl:with-param name="subject" select="'IncomeStatement/NetIncome'"/>
        <xsl:with-param name="basis" select="concat('StatementChangesNetAssets ', $net-income-reason)"/>
        <xsl:with-param name="stated" select="$net-income"/>
        <xsl:with-param name="computed" select="sum($change[1])"/>
        <xsl:with-param name="missing">
          <xsl:choose>
            <xsl:when test="not($pl/NetIncome)">the income statement has no NetIncome line</xsl:when>
            <xsl:when test="not($change) and $net-income != 0">the statement of changes in net assets shows no net income</xsl:when>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:if>

    <xsl:if test="$cm">
      <xsl:call-template name="chain">
        <xsl:with-param name="statement" select="$cm"/>
        <xsl:with-param name="group" select="'Cost of goods manufactured'"/>
        <xsl:with-param name="steps" select="$chains[@id = 'cm']/p:step"/>
      </xsl:call-template>
      <!-- The cost of goods manufactured is carried into cost of sales under the same account. -->
      <xsl:variable name="finished" select="$cm/CostFinishedGoods"/>
      <xsl:variable name="line" select="$pl/CostOfSales/Item[@Label = $finished/@Label][last()]"/>
      <xsl:choose>
        <xsl:when test="not($finished)">
          <xsl:call-template name="check">
            <xsl:with-param name="group" select="'Cost of goods manufactured'"/>
            <xsl:with-param name="subject" select="'CostFinishedGoods'"/>
            <xsl:with-param name="basis" select="'its line under IncomeStatement/CostOfSales'"/>
            <xsl:with-param name="missing" select="'the schedule has no CostFinishedGoods line'"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:variable name="stated"><xsl:call-template name="value-of-figure"><xsl:with-param name="node" select="$finished"/></xsl:call-template></xsl:variable>
          <xsl:call-template name="check">
            <xsl:with-param name="group" select="'Cost of goods manufactured'"/>
            <xsl:with-param name="subject"><xsl:call-template name="subject"><xsl:with-param name="node" select="$finished"/></xsl:call-template></xsl:with-param>
            <xsl:with-param name="basis" select="'its line under IncomeStatement/CostOfSales'"/>
            <xsl:with-param name="stated" select="$stated"/>
            <xsl:with-param name="computed" select="sum($line)"/>
            <xsl:with-param name="missing">
              <xsl:if test="not($line) and $stated != 0"><xsl:value-of select="concat('no Item labelled &quot;', $finished/@Label, '&quot; under CostOfSales')"/></xsl:if>
            </xsl:with-param>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <xsl:template name="tie-out">
    <h2 id="TieOut">検算</h2>
    <xsl:choose>
      <xsl:when test="not($findings)">
        <p class="verdict ties" id="verdict">検算結果：一致（貸借、損益計算の段階利益、当期純利益、製造原価がすべて一致しています）</p>
      </xsl:when>
      <xsl:otherwise>
        <p class="verdict fails" id="verdict">検算結果：不一致 <xsl:value-of select="count($findings)"/> 件</p>
        <ul class="findings">
          <xsl:for-each select="$findings">
            <li><xsl:value-of select="concat(@group, ': ', @subject)"/>
              <xsl:choose>
                <xsl:when test="@status = 'missing'"><xsl:value-of select="concat(', ', @note)"/></xsl:when>
                <xsl:otherwise>, 差額 <xsl:call-template name="yen"><xsl:with-param name="text" select="@difference"/></xsl:call-template></xsl:otherwise>
              </xsl:choose>
            </li>
          </xsl:for-each>
        </ul>
      </xsl:otherwise>
    </xsl:choose>
    <table class="tie-out">
      <tr><th>結果</th><th>対象 / 計算</th><th class="yen">記載額</th><th class="yen">計算額</th><th class="yen">差額</th></tr>
      <xsl:for-each select="$checks">
        <xsl:if test="not(preceding-sibling::check[1]/@group = current()/@group)">
          <tr class="group"><th colspan="5">
            <xsl:call-template name="name-of"><xsl:with-param name="element" select="@group"/></xsl:call-template>
            <span class="code"><xsl:value-of select="concat(' ', @group)"/></span>
          </th></tr>
        </xsl:if>
        <tr data-group="{@group}" data-subject="{@subject}" data-status="{@status}" data-binding="{@binding}"
            data-stated="{@stated}" data-computed="{@computed}">
          <xsl:attribute name="class">
            <xsl:value-of select="@status"/>
            <xsl:if test="@binding = 'no' and @status != 'agrees' and @status != 'within'"> informative</xsl:if>
          </xsl:attribute>
          <td class="status">
            <xsl:choose>
              <xsl:when test="@status = 'agrees'">一致</xsl:when>
              <xsl:when test="@status = 'within'">一致（端数）</xsl:when>
              <xsl:when test="@status = 'differs' and @binding = 'no'">差異</xsl:when>
              <xsl:when test="@status = 'differs'">不一致</xsl:when>
              <xsl:when test="@binding = 'no'">行なし</xsl:when>
              <xsl:otherwise>欠落</xsl:otherwise>
            </xsl:choose>
          </td>
          <td><xsl:value-of select="@subject"/><br/><span class="code"><xsl:value-of select="@basis"/><xsl:if test="@note != ''"><xsl:value-of select="concat(' — ', @note)"/></xsl:if></span></td>
          <td class="yen"><xsl:if test="@status != 'missing'"><xsl:call-template name="yen"><xsl:with-param name="text" select="@stated"/></xsl:call-template></xsl:if></td>
          <td class="yen"><xsl:call-template name="yen"><xsl:with-param name="text" select="@computed"/></xsl:call-template></td>
          <td class="yen"><xsl:if test="@status != 'missing' and @difference != 0"><xsl:call-template name="yen"><xsl:with-param name="text" select="@difference"/></xsl:call-template></xsl:if></td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>
</xsl:stylesheet>
