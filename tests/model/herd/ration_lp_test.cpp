// The ration linear programme: the simplex on small programmes with known
// optima and on random ones against brute-force vertex enumeration, and
// FormulateRation on a hand-made feed table with stand-in requirement
// routines.
#include "model/herd/ration_lp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "farmdata/platform.h"
#include "farmdata/warning_file.h"
#include "model/herd/beef_requirements.h"
#include "model/herd_state.h"
#include "records/records.h"
#include "test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

using Message = testing_support::LoggedMessage;
using MessageLog = testing_support::ModelMessageLog;

// ---------------------------------------------------------------------------
// Small programmes posed straight to AddSlackColumns and SolveSimplex
// ---------------------------------------------------------------------------

constexpr int LE = RowType::LessOrEqual;
constexpr int EQ = RowType::Equal;
constexpr int GE = RowType::GreaterOrEqual;

struct LpRow {
    int type;
    std::vector<double> a;
    double b;
};

struct Programme {
    std::vector<double> c;  // maximised
    std::vector<LpRow> rows;
};

struct Solution {
    int status = 0;
    std::vector<double> x;
    double objective = 0.0;
    LpRowIndex basis{};
};

Solution Solve(const Programme& lp) {
    LpTableau A{};
    LpRowValues b{};
    LpColumnValues c{};
    LpRowIndex basis{};
    LpRowIndex ownColumn{};
    LpRowIndex types{};
    const int n = static_cast<int>(lp.c.size());
    const int m = static_cast<int>(lp.rows.size());
    for (int j = 1; j <= n; ++j) c(j) = lp.c[j - 1];
    for (int i = 1; i <= m; ++i) {
        types(i) = lp.rows[i - 1].type;
        b(i) = lp.rows[i - 1].b;
        for (int j = 1; j <= n; ++j) A(i, j) = lp.rows[i - 1].a[j - 1];
    }
    int columns = n;
    for (int i = 1; i <= m; ++i) AddSlackColumns(A, b, c, basis, ownColumn, types, i, columns);
    Solution s;
    SolveSimplex(m, columns, A, b, c, basis, ownColumn, types, s.status);
    s.x.assign(n, 0.0);
    for (int i = 1; i <= m; ++i) {
        if (basis(i) <= n) s.x[basis(i) - 1] = b(i);
    }
    for (int j = 0; j < n; ++j) s.objective += lp.c[j] * s.x[j];
    s.basis = basis;
    return s;
}

// Largest violation of the programme's rows and bounds by x.
double Violation(const Programme& lp, const std::vector<double>& x) {
    double worst = 0.0;
    for (double v : x) worst = std::max(worst, -v);
    for (const LpRow& row : lp.rows) {
        double lhs = 0.0;
        for (std::size_t j = 0; j < x.size(); ++j) lhs += row.a[j] * x[j];
        if (row.type != GE) worst = std::max(worst, lhs - row.b);
        if (row.type != LE) worst = std::max(worst, row.b - lhs);
    }
    return worst;
}

// The simulated year of the solver's tests: every message of the ration
// programme names it.
constexpr int kMessageYear = 2;

TEST(SimplexSolver, ArtificialPenaltyIsMinusNineBillionRoundedToSinglePrecision) {
    EXPECT_EQ(ArtificialPenalty, -8999999488.0);
}

TEST(SimplexSolver, AuxiliaryColumnsFollowTheRowSensesInRowOrder) {
    // The nine row senses of the ration programme: <=, >=, =, >=, >=, then four <=.
    MessageLog log;
    LpTableau A{};
    LpRowValues b{};
    LpColumnValues c{};
    LpRowIndex basis{};
    LpRowIndex ownColumn{};
    LpRowIndex types{{LE, GE, EQ, GE, GE, LE, LE, LE, LE}};
    int columns = kLpStructural;
    for (int row = 1; row <= kLpRows; ++row) AddSlackColumns(A, b, c, basis, ownColumn, types, row, columns);

    EXPECT_EQ(columns, 17);
    const int expectedOwn[kLpRows] = {6, 7, 9, 10, 12, 14, 15, 16, 17};
    for (int row = 1; row <= kLpRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(basis(row), expectedOwn[row - 1]);
        EXPECT_EQ(ownColumn(row), expectedOwn[row - 1]);
        EXPECT_EQ(A(row, expectedOwn[row - 1]), 1.0);
    }
    // Artificials cost M, slacks and surpluses nothing; a surplus is -1.
    for (int column : {7, 9, 10, 12}) EXPECT_EQ(c(column), ArtificialPenalty) << column;
    for (int column : {6, 8, 11, 13, 14, 17}) EXPECT_EQ(c(column), 0.0) << column;
    EXPECT_EQ(A(2, 8), -1.0);
    EXPECT_EQ(A(4, 11), -1.0);
    EXPECT_EQ(A(5, 13), -1.0);
    EXPECT_TRUE(log.Take().empty());
}

struct KnownProgramme {
    const char* name;
    Programme lp;
    int status;
    std::vector<double> x;  // empty: not checked
    double objective;       // checked when status is 0
    std::vector<Message> messages;
};

TEST(SimplexSolver, SolvesSmallProgrammesWithKnownOptima) {
    // Each column of the pass-limit programme has a better value per unit
    // of its one row than the column before, so the most negative reduced
    // cost walks them one by one: seven pivots against a limit of five.
    const std::vector<double> walkCost = {1.1 / 3,   1.2 / 9,   1.3 / 27,  1.4 / 81,
                                          1.5 / 243, 1.6 / 729, 1.7 / 2187};
    const std::vector<double> walkRow = {1.0 / 3,   1.0 / 9,   1.0 / 27,  1.0 / 81,
                                         1.0 / 243, 1.0 / 729, 1.0 / 2187};
    // clang-format off
    const std::vector<KnownProgramme> cases = {
        {"maximise under <= rows",
         {{3, 2}, {{LE, {1, 1}, 4}, {LE, {1, 3}, 6}, {LE, {1, 0}, 3}}},
         0, {3, 1}, 11, {}},
        {">= rows: the cheapest way to cover a need",
         {{-1, -2}, {{GE, {1, 1}, 3}, {LE, {1, 0}, 2}}},
         0, {2, 1}, -4, {}},
        {"an equality row",
         {{2, 1}, {{EQ, {1, 1}, 4}, {LE, {1, 0}, 3}}},
         0, {3, 1}, 7, {}},
        {"all three senses together",
         {{-2, -3, -1}, {{GE, {1, 1, 1}, 10}, {EQ, {1, -1, 0}, 2}, {LE, {0, 0, 1}, 3}, {LE, {1, 1, 1}, 20}}},
         0, {4.5, 2.5, 3}, -19.5, {}},
        {"degenerate tie between two rows at right-hand side 0",
         {{2, 1}, {{LE, {1, 1}, 4}, {LE, {1, -1}, 0}, {LE, {1, -2}, 0}}},
         0, {2, 2}, 6, {}},
        {"infeasible: at most 1 and at least 2",
         {{1}, {{LE, {1}, 1}, {GE, {1}, 2}}},
         -1, {}, 0, {}},
        {"unbounded: reported, feasible basis kept",
         {{1, 0}, {{LE, {1, -1}, 1}}},
         0, {1, 0}, 1, {{46, 2, kMessageYear}}},
        {"unbounded while an artificial still holds a level",
         {{1}, {{EQ, {0}, 1}}},
         -1, {}, 0, {{46, 1, kMessageYear}}},
        {"nothing enters on the first pass, the start is optimal",
         {{-1}, {{LE, {1}, 5}}},
         0, {0}, 0, {{43, 0, kMessageYear}}},
        {"nothing enters on the first pass, an artificial is left",
         {{-1}, {{EQ, {0}, 1}}},
         -1, {}, 0, {{43, 0, kMessageYear}}},
        {"negative right-hand side: reported, then solved the other way round",
         {{0, -1}, {{LE, {1, -1}, -1}, {LE, {1, 0}, 3}}},
         0, {0, 1}, -1, {{42, 1, kMessageYear}}},
        {"pass limit: five passes for one row",
         {walkCost, {{LE, walkRow, 1}}},
         -1, {}, 0, {{44, 0, kMessageYear}}},
    };
    // clang-format on
    MessageLog log;
    GENERAL.RunControl.SimulationYear = kMessageYear;
    for (const KnownProgramme& k : cases) {
        SCOPED_TRACE(k.name);
        const Solution s = Solve(k.lp);
        EXPECT_EQ(s.status, k.status);
        for (std::size_t j = 0; j < k.x.size(); ++j) EXPECT_NEAR(s.x[j], k.x[j], 1e-12) << "x" << j + 1;
        if (k.status == 0) {
            EXPECT_NEAR(s.objective, k.objective, 1e-12);
            EXPECT_LE(Violation(k.lp, s.x), 1e-12);
        }
        EXPECT_EQ(log.Take(), k.messages);
    }
}

TEST(SimplexSolver, PassLimitProgrammeIsSolvedWithRoomToPivot) {
    // The same walk through seven columns needs seven pivots: with two more
    // rows that never bind the limit is 13 passes and the last column wins.
    const std::vector<double> walkCost = {1.1 / 3,   1.2 / 9,   1.3 / 27,  1.4 / 81,
                                          1.5 / 243, 1.6 / 729, 1.7 / 2187};
    const std::vector<double> walkRow = {1.0 / 3,   1.0 / 9,   1.0 / 27,  1.0 / 81,
                                         1.0 / 243, 1.0 / 729, 1.0 / 2187};
    const std::vector<double> ones(7, 1.0);
    const Programme lp{walkCost, {{LE, walkRow, 1}, {LE, ones, 1e6}, {LE, ones, 1e6}}};
    const Solution s = Solve(lp);
    EXPECT_EQ(s.status, 0);
    EXPECT_NEAR(s.x[6], 2187.0, 1e-9);
    EXPECT_NEAR(s.objective, 1.7, 1e-12);
}

TEST(SimplexSolver, ExactRatioTieGoesToTheRowWithTheSmallerQuotientAtTheFirstDifferingColumn) {
    // Entering x1 ties rows 1 and 2 at ratio 0. Column 2 decides: row 1 has
    // 1/1, row 2 has 0/1, so x1 becomes basic in row 2 and row 1 keeps its slack.
    const Solution s = Solve({{1, 0}, {{LE, {1, 1}, 0}, {LE, {1, 0}, 0}}});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.basis(1), 3);
    EXPECT_EQ(s.basis(2), 1);
}

TEST(SimplexSolver, UnknownRowTypeIsReported) {
    MessageLog log;
    GENERAL.RunControl.SimulationYear = kMessageYear;
    Solve({{1}, {{LE, {1}, 2}, {7, {1}, 1}}});
    const std::vector<Message> messages = log.Take();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), (Message{41, 2, kMessageYear}));
}

TEST(SimplexSolver, ResidueOfTenthsLeavesNoArtificialAndNoNegativeAmount) {
    // Decimal fractions are not exact in binary: the artificials of the two
    // equalities fall to rounding residue, not to zero.
    const Programme lp{{-0.3, -0.7, -0.1},
                       {{EQ, {0.1, 0.2, 0.7}, 0.3}, {EQ, {0.3, 0.6, 0.1}, 0.9}, {GE, {0.7, 0.1, 0.3}, 0.1}}};
    const Solution s = Solve(lp);
    EXPECT_EQ(s.status, 0);
    for (double v : s.x) EXPECT_GE(v, 0.0);
    EXPECT_LE(Violation(lp, s.x), 1e-12);
}

TEST(SimplexSolver, RoundingResidueInBigMPricesLetsNoColumnEnter) {
    // In these programmes the big-M terms of a reduced cost cancel in exact
    // arithmetic but leave residue in binary; taken for a negative reduced
    // cost it would pivot the solver onto another vertex of the same value.
    // The bases expected are those the pivot rules reach in exact rational
    // arithmetic.
    struct Case {
        Programme lp;
        int basis[4];
    };
    const Case cases[] = {
        {{{0.6, 2, 0.5, 1.1},
          {{LE, {-0.5, 0.7, 0, 0.4}, 2.48},
           {LE, {-0.7, 0, 0, 0.5}, 0},
           {GE, {0, 0.7, 0, -0.9}, 1.68},
           {LE, {0.3, 1, 0.7, 0.6}, 3.4}}},
         {5, 8, 2, 1}},
        {{{0.3, 1.5, -1.3, 0.5},
          {{GE, {0, 0.3, 0.1, 0.6}, 1.42},
           {LE, {0.9, 0, -1, -1.4}, 1.57},
           {GE, {0, 0.1, -1.1, 0}, 0.3},
           {LE, {0.2, 0.9, 0.2, 0.3}, 4.56}}},
         {9, 7, 2, 6}},
    };
    for (const Case& k : cases) {
        const Solution s = Solve(k.lp);
        EXPECT_EQ(s.status, 0);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.basis(i), k.basis[i - 1]) << "row " << i;
    }
}

// ---------------------------------------------------------------------------
// Random feasible programmes against brute-force vertex enumeration
// ---------------------------------------------------------------------------

// Solves the n x n system M y = r by Gaussian elimination with partial
// pivoting; false when it is singular.
bool SolveSquare(std::vector<std::vector<double>> M, std::vector<double> r, std::vector<double>& y) {
    const std::size_t n = r.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t i = col + 1; i < n; ++i) {
            if (std::fabs(M[i][col]) > std::fabs(M[pivot][col])) pivot = i;
        }
        if (std::fabs(M[pivot][col]) < 1e-10) return false;
        std::swap(M[pivot], M[col]);
        std::swap(r[pivot], r[col]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i == col) continue;
            const double f = M[i][col] / M[col][col];
            for (std::size_t k = col; k < n; ++k) M[i][k] -= f * M[col][k];
            r[i] -= f * r[col];
        }
    }
    y.resize(n);
    for (std::size_t i = 0; i < n; ++i) y[i] = r[i] / M[i][i];
    return true;
}

// The best objective over all vertices: every feasible point where n
// linearly independent constraints among the rows and the bounds x >= 0
// hold with equality.
double BestVertexObjective(const Programme& lp) {
    const int n = static_cast<int>(lp.c.size());
    const int m = static_cast<int>(lp.rows.size());
    const int total = m + n;
    double best = -INFINITY;
    for (unsigned mask = 0; mask < (1u << total); ++mask) {
        if (std::popcount(mask) != n) continue;
        std::vector<std::vector<double>> M;
        std::vector<double> r;
        for (int k = 0; k < total; ++k) {
            if (!(mask & (1u << k))) continue;
            if (k < m) {
                M.push_back(lp.rows[k].a);
                r.push_back(lp.rows[k].b);
            } else {
                std::vector<double> unit(n, 0.0);
                unit[k - m] = 1.0;
                M.push_back(unit);
                r.push_back(0.0);
            }
        }
        std::vector<double> y;
        if (!SolveSquare(M, r, y) || Violation(lp, y) > 1e-9) continue;
        double objective = 0.0;
        for (int j = 0; j < n; ++j) objective += lp.c[j] * y[j];
        best = std::max(best, objective);
    }
    return best;
}

// A feasible, bounded programme: rows are built around a known point x0 >= 0
// with small coefficients in quarters, and a last row with positive
// coefficients bounds the region.
Programme RandomProgramme(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int n = pick(2, 4);
    const int m = pick(1, 4);
    std::vector<double> x0(n);
    for (double& v : x0) v = pick(0, 1) ? pick(0, 12) / 4.0 : 0.0;
    Programme lp;
    for (int j = 0; j < n; ++j) lp.c.push_back(pick(-12, 12) / 4.0);
    auto at = [&](const std::vector<double>& a) {
        double s = 0.0;
        for (int j = 0; j < n; ++j) s += a[j] * x0[j];
        return s;
    };
    for (int i = 0; i < m; ++i) {
        LpRow row;
        row.type = pick(1, 3);
        for (int j = 0; j < n; ++j) row.a.push_back(pick(0, 2) ? pick(-8, 16) / 4.0 : 0.0);
        // Slack or surplus around x0, often none, so that many vertices are degenerate.
        const double gap = pick(0, 1) ? pick(0, 8) / 4.0 : 0.0;
        row.b = at(row.a) + (row.type == LE ? gap : row.type == GE ? -gap : 0.0);
        if (row.b < 0.0) {
            for (double& v : row.a) v = -v;
            row.b = -row.b;
            if (row.type != EQ) row.type = row.type == LE ? GE : LE;
        }
        lp.rows.push_back(row);
    }
    LpRow bound{LE, {}, 0.0};
    for (int j = 0; j < n; ++j) bound.a.push_back(pick(1, 8) / 4.0);
    bound.b = at(bound.a) + pick(0, 8) / 4.0;
    lp.rows.push_back(bound);
    return lp;
}

TEST(SimplexSolver, RandomFeasibleProgrammesReachTheBestVertex) {
    std::mt19937 rng(20240611u);
    for (int trial = 0; trial < 2000; ++trial) {
        const Programme lp = RandomProgramme(rng);
        SCOPED_TRACE("trial " + std::to_string(trial));
        const Solution s = Solve(lp);
        ASSERT_EQ(s.status, 0);
        for (double v : s.x) EXPECT_GE(v, 0.0);
        EXPECT_LE(Violation(lp, s.x), 1e-9);
        EXPECT_NEAR(s.objective, BestVertexObjective(lp), 1e-9);
    }
}

// ---------------------------------------------------------------------------
// FormulateRation on a hand-made feed table
// ---------------------------------------------------------------------------

// Stand-in dairy requirements: fixed right-hand sides, the energy rising with
// the milk; the predicted intake in mode 2 is the intake given, times a factor.
struct DairyStandIn {
    float capacity = 20.0f;
    float energy = 16.0f;
    float energyPerMilk = 0.0f;
    float degradableProtein = 0.9f;
    float undegradableProtein = 0.3f;
    float predictedIntake = 12.0f;
    float mode2IntakeFactor = 1.0f;
    float levelFactor = 1.0f;
    float adjustmentRatio = 1.0f;
    float maintenance = 0.0f;  // [Mcal/day]; 0: as a routine that states none
    struct Call {
        int mode;
        float milk;
        float energyDensity;
        float intake;
    };
    std::vector<Call> calls;
};
DairyStandIn dairyStandIn;

void StandInDairyRequirements(const AnimalGroup& group, const int& /*period*/, const int& mode,
                              const float& /*grazing*/, const float& energyDensity, const float& milk,
                              float& fecalProtein, const float& intake, DairyRequirementTable& rows,
                              float& levelFactor) {
    const DairyStandIn& s = dairyStandIn;
    dairyStandIn.calls.push_back({mode, milk, energyDensity, intake});
    const float d = mode >= 2 ? intake * s.mode2IntakeFactor : s.predictedIntake;
    rows(DairyRequirementRow::IntakeCapacity, group) = s.capacity;
    rows(DairyRequirementRow::NetEnergy, group) = s.energy + s.energyPerMilk * milk;
    rows(DairyRequirementRow::DegradableProtein, group) = s.degradableProtein;
    const float target = FDCOW.DietCrudeProteinTarget(group);
    rows(DairyRequirementRow::UndegradableProtein, group) =
        target != 0.0f ? target * d : s.undegradableProtein;
    rows(DairyRequirementRow::Intake, group) = d;
    levelFactor = s.levelFactor;
    fecalProtein = 0.25f;
    Herd.IntakeAdjustmentRatio = s.adjustmentRatio;
    Herd.MaintenanceEnergy = s.maintenance;
}

// Stand-in beef requirements: the energy need rises with the gain ratio.
struct BeefStandIn {
    float capacity = 8.0f;
    float energy = 6.0f;
    float energyPerGainRatio = 0.0f;
    float degradableProtein = 0.3f;
    float undegradableProtein = 0.1f;
    float predictedIntake = 8.0f;
    float mode2IntakeFactor = 1.0f;
    float milk = 0.0f;
    float maintenance = 0.0f;  // [Mcal/day]; 0: as a routine that states none
    float milkEnergy = 0.0f;   // of the maintenance, what a calf's milk gives [Mcal/day]
    std::vector<float> gainRatios;  // seen at each call
};
BeefStandIn beefStandIn;

void StandInBeefRequirements(const AnimalGroup& group, const int& month, const int& mode, const float& /*pasture*/,
                             const float& /*energyDensity*/, float& milk, float& /*output*/,
                             const float& intake) {
    const BeefStandIn& s = beefStandIn;
    auto& t = Herd.BeefGroupTables;
    const float ratio = t(BeefTable::GainRatio, month, group);
    beefStandIn.gainRatios.push_back(ratio);
    t(BeefTable::IntakeCapacity, month, group) = s.capacity;
    t(BeefTable::EnergyNeed, month, group) = s.energy + s.energyPerGainRatio * ratio;
    t(BeefTable::DegradableProteinNeed, month, group) = s.degradableProtein;
    t(BeefTable::UndegradableProteinNeed, month, group) = s.undegradableProtein;
    t(BeefTable::PredictedIntake, month, group) =
        mode == 2 ? intake * s.mode2IntakeFactor : s.predictedIntake;
    milk = s.milk;
    Herd.MaintenanceEnergy = s.maintenance;
    Herd.MilkEnergy = s.milkEnergy;
}

void SetFeed(Feed feed, float netEnergy, float crudeProtein, float degradability, float adip, float fibre,
             float mostFed) {
    auto& t = FDCOW.FeedPropertyTable;
    t(FeedProperty::NetEnergy, feed) = netEnergy;
    t(FeedProperty::CrudeProtein, feed) = crudeProtein;
    t(FeedProperty::Degradability, feed) = degradability;
    t(FeedProperty::Adip, feed) = adip;
    t(FeedProperty::Fill, feed) = 1.0f;  // one fill unit per kg: the fill row bounds the intake
    t(FeedProperty::EffectiveFibre, feed) = fibre;
    t(FeedProperty::MostFed, feed) = mostFed;
}

// Net energy per kg left for the energy row once the protein is paid for,
// NE - 0.7 k P CP with k = 1, worked out by hand for the feeds below
// (P = degradability + 0.15 + 0.87 (1 - degradability - a), a = 0.7 or 0.4
// of the acid-detergent-insoluble protein for forages and the others).
constexpr double kSilageEnergyRow = 1.45 - 0.7 * 1.08055 * 0.16;
constexpr double kHayEnergyRow = 1.25 - 0.7 * 1.06878 * 0.18;
constexpr double kGrainEnergyRow = 1.95 - 0.7 * 1.08454 * 0.10;
constexpr double kCpSupplementEnergyRow = 1.85 - 0.7 * 1.09754 * 0.48;
constexpr double kUdpSupplementEnergyRow = 1.70 - 0.7 * 1.0481 * 0.55;
constexpr float kUntouched = -7.0f;  // a ration-table cell the call must leave alone

struct Ration {
    int row;
    FeedTable<double> amount;         // by feed, kg DM per animal and day (0 where not written)
    bool grainWritten;                // the grain feed's cell was written
    float intake;                     // diet-table column 16
    float milk;                       // column 17
    float milkFat;                    // column 18
};

class FormulateRationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModelRecords(FDCOW, GENERAL, MANURE);
        Herd = {};
        dairyStandIn = {};
        beefStandIn = {};
        previous_ = SetRequirementRoutines({StandInDairyRequirements, StandInBeefRequirements});

        GENERAL.FarmType = FarmTypes::Dairy;
        GENERAL.RunControl.SimulationYear = 3;
        FDCOW.FeedEfficiencyAdjustment = 1.0f;
        FDCOW.FeedDigestibilityAdjustment = 1.0f;
        // clang-format off
        //      feed                   NE     CP     degr   ADIP   fibre  most fed
        SetFeed(Feed::Pasture,         1.50f, 0.20f, 0.75f, 0.05f, 0.45f, 0.0f);
        SetFeed(Feed::HqSilage,        1.45f, 0.16f, 0.70f, 0.05f, 0.40f, 0.0f);
        SetFeed(Feed::HqHay,           1.25f, 0.18f, 0.75f, 0.08f, 0.60f, 0.0f);
        SetFeed(Feed::GrainCropSilage, 1.55f, 0.08f, 0.70f, 0.05f, 0.35f, 0.0f);
        SetFeed(Feed::PurchasedGrain,  1.95f, 0.10f, 0.55f, 0.02f, 0.05f, 8.0f);
        SetFeed(Feed::CpSupplement,    1.85f, 0.48f, 0.65f, 0.02f, 0.10f, 3.0f);
        SetFeed(Feed::UdpSupplement,   1.70f, 0.55f, 0.35f, 0.05f, 0.10f, 2.0f);
        SetFeed(Feed::Fat,             5.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.5f);
        // clang-format on
        // Cost values per tonne of feeds 2..13: dry grain, purchased grain,
        // both supplements and fat.
        FDCOW.FeedCostValue(Feed::DryGrain) = 200.0f;
        FDCOW.FeedCostValue(Feed::PurchasedGrain) = 250.0f;
        FDCOW.FeedCostValue(Feed::CpSupplement) = 400.0f;
        FDCOW.FeedCostValue(Feed::UdpSupplement) = 600.0f;
        FDCOW.FeedCostValue(Feed::Fat) = 800.0f;
        for (AnimalGroup g : Each<AnimalGroup>()) {
            for (int m = 1; m <= 12; ++m) Herd.BeefGroupTables(BeefTable::GainRatio, m, g) = 1.0f;
        }
    }
    void TearDown() override { SetRequirementRoutines(previous_); }

    // Forage mix of 60 % high-quality silage and 40 % high-quality hay unless
    // the shares are given; purchased grain.
    Ration Formulate(int group, float silage = 0.6f, float hay = 0.4f, float pasture = 0.0f) {
        const int r = Herd.TableRow + 1;
        for (const Feed f : Each<Feed>()) Herd.RationTable(f, r) = kUntouched;
        float fecalProtein = 0.0f;
        const float grainCropSilage = 0.0f;
        FormulateRation(AxisAt<AnimalGroup>(group), 1, silage, grainCropSilage, pasture, hay, Feed::HqSilage, Feed::HqHay,
                        Feed::PurchasedGrain, Herd.TableRow, Herd.RationTable, Herd.DietTable, fecalProtein);
        EXPECT_EQ(Herd.TableRow, r);
        Ration ration{};
        ration.row = r;
        for (const Feed f : Each<Feed>()) {
            const float cell = Herd.RationTable(f, r);
            ration.amount[f] = cell == kUntouched ? 0.0 : cell;
        }
        ration.grainWritten = Herd.RationTable(Feed::PurchasedGrain, r) != kUntouched;
        ration.intake = Herd.DietTable(16, r);
        ration.milk = Herd.DietTable(17, r);
        ration.milkFat = Herd.DietTable(18, r);
        return ration;
    }

    MessageLog log_;
    RequirementRoutines previous_{};
};

TEST_F(FormulateRationTest, EnergyRowIsMetExactlyAndTheRationFitsTheCapacity) {
    // Dry cows on silage alone as forage: the energy row is an equality.
    const Ration ration = Formulate(4, 1.0f, 0.0f);
    const double energy = ration.amount[Feed::HqSilage] * kSilageEnergyRow +
                          ration.amount[Feed::PurchasedGrain] * kGrainEnergyRow +
                          ration.amount[Feed::CpSupplement] * kCpSupplementEnergyRow +
                          ration.amount[Feed::UdpSupplement] * kUdpSupplementEnergyRow;
    EXPECT_NEAR(energy, dairyStandIn.energy, 1e-5);
    EXPECT_GT(ration.amount[Feed::HqSilage], 0.0);
    EXPECT_LE(ration.intake, dairyStandIn.capacity);
    EXPECT_EQ(ration.amount[Feed::Fat], 0.0);
    EXPECT_TRUE(log_.Take().empty());
}

TEST_F(FormulateRationTest, IonophoreRaisesTheBeefEnergyOfEveryFeed) {
    GENERAL.FarmType = FarmTypes::Beef;
    beefStandIn.energy = 12.0f;
    struct Case {
        int ionophore;
        double factor;
    };
    for (const Case k : {Case{0, 1.0}, Case{1, 1.12}}) {
        SCOPED_TRACE(k.ionophore);
        FDCOW.BeefManagement(BeefOption::Ionophore, DairyGroup::OlderHeifers) = k.ionophore;
        const Ration ration = Formulate(6, 1.0f, 0.0f);
        const double energy =
            ration.amount[Feed::HqSilage] * (kSilageEnergyRow + (k.factor - 1) * 1.45) +
            ration.amount[Feed::PurchasedGrain] * (kGrainEnergyRow + (k.factor - 1) * 1.95) +
            ration.amount[Feed::CpSupplement] * (kCpSupplementEnergyRow + (k.factor - 1) * 1.85) +
            ration.amount[Feed::UdpSupplement] * (kUdpSupplementEnergyRow + (k.factor - 1) * 1.70);
        EXPECT_NEAR(energy, beefStandIn.energy, 1e-5);
    }
}

TEST_F(FormulateRationTest, FatIsFedOnlyWithTheOilSupplementCodeAndThenToItsLimit) {
    // Fat's cost value enters with a plus sign, so the programme feeds all it
    // may: the most fed for early lactation, half of it for mid lactation.
    // The limit is divided by the intake adjustment ratio and the amounts
    // multiplied by it, so the fed fat is the limit itself.
    dairyStandIn.energy = 24.0f;
    dairyStandIn.adjustmentRatio = 1.25f;
    struct Case {
        int code;
        int group;
        double fat;
    };
    const Case cases[] = {{2, 1, 0.5}, {2, 2, 0.25}, {2, 3, 0.0}, {2, 4, 0.0},
                          {1, 1, 0.0}, {0, 1, 0.0},  {1, 2, 0.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE("code " + std::to_string(k.code) + " group " + std::to_string(k.group));
        FDCOW.OtherSupplementCode = k.code;
        const Ration ration = Formulate(k.group);
        EXPECT_NEAR(ration.amount[Feed::Fat], k.fat, 1e-6);
    }
    EXPECT_TRUE(log_.Take().empty());
}

TEST_F(FormulateRationTest, CrudeProteinTargetIsMetExactly) {
    // 12 % crude protein of the predicted 12 kg: less than forage alone would
    // bring, so only an equality forces the grain in.
    FDCOW.DietCrudeProteinTarget(DairyGroup::DryCows) = 0.12f;
    const Ration ration = Formulate(4);
    double crudeProtein = 0.0;
    for (const Feed f : Each<Feed>()) {
        if (ration.amount[f] > 0.0)
            crudeProtein += ration.amount[f] * FDCOW.FeedPropertyTable(FeedProperty::CrudeProtein, f);
    }
    // The target applies to the intake of the last evaluation.
    const auto& last = dairyStandIn.calls.back();
    const double intake = last.mode == 2 ? last.intake : dairyStandIn.predictedIntake;
    EXPECT_NEAR(crudeProtein, 0.12 * intake, 1e-5);
    EXPECT_GT(ration.amount[Feed::PurchasedGrain], 0.0);

    FDCOW.DietCrudeProteinTarget(DairyGroup::DryCows) = 0.0f;
    const Ration balanced = Formulate(4);
    EXPECT_FALSE(balanced.grainWritten) << "no grain: its cell is not written";
}

TEST_F(FormulateRationTest, LowForageUseReplacesForageWithGrainForLactatingCows) {
    dairyStandIn.energy = 26.0f;
    FDCOW.ForageUseCode = 0;
    const Ration high = Formulate(1);
    FDCOW.ForageUseCode = 1;
    const Ration low = Formulate(1);
    ASSERT_TRUE(high.grainWritten);
    EXPECT_GT(low.amount[Feed::PurchasedGrain], high.amount[Feed::PurchasedGrain] + 1.0);
    // Grain goes as far as its limit or the fibre row allows.
    const double fibre = (low.amount[Feed::HqSilage] * 0.40 + low.amount[Feed::HqHay] * 0.60 +
                          low.amount[Feed::PurchasedGrain] * 0.05 + low.amount[Feed::CpSupplement] * 0.10 +
                          low.amount[Feed::UdpSupplement] * 0.10) -
                         0.21 * low.intake;
    EXPECT_TRUE(std::fabs(low.amount[Feed::PurchasedGrain] - 8.0) < 1e-5 || std::fabs(fibre) < 1e-5)
        << "grain " << low.amount[Feed::PurchasedGrain] << " fibre margin " << fibre;
}

TEST_F(FormulateRationTest, InfeasibleLactatingGroupLowersItsMilkInHalfPercentSteps) {
    // The energy need grows by 0.5 Mcal per kg of milk; 40 kg cannot be fed.
    dairyStandIn.energy = 12.0f;
    dairyStandIn.energyPerMilk = 0.5f;
    FDCOW.GroupTraits(Trait::Milk, DairyGroup::EarlyLactation, TraitSlot::Group) = 40.0f;
    const Ration ration = Formulate(1);

    const auto& calls = dairyStandIn.calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().milk, 40.0f);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        const bool restart = calls[i].mode == 2 && calls[i].milk == 40.0f;
        EXPECT_TRUE(restart || calls[i].milk == 0.995f * calls[i - 1].milk) << "call " << i;
    }
    const float fed = calls.back().milk;
    EXPECT_LT(fed, 40.0f);
    EXPECT_EQ(ration.milk, fed);
    EXPECT_EQ(FDCOW.GroupTraits(Trait::MilkFed, DairyGroup::EarlyLactation, TraitSlot::Group), fed);
    EXPECT_TRUE(log_.Take().empty());

    // One step above the fed milk there is no ration: planning that milk
    // steps down once, to the same value.
    const float previous = calls[calls.size() - 2].milk;
    ASSERT_EQ(0.995f * previous, fed);
    FDCOW.GroupTraits(Trait::Milk, DairyGroup::EarlyLactation, TraitSlot::Group) = previous;
    dairyStandIn.calls.clear();
    EXPECT_EQ(Formulate(1).milk, fed);
}

TEST_F(FormulateRationTest, GroupThatCannotBeFedReportsNoFeasibleRation) {
    // Far more energy than 20 kg of any feed holds. Lactating cows step their
    // milk down to 1 kg first; dry cows and heifers report at once.
    dairyStandIn.energy = 200.0f;
    dairyStandIn.predictedIntake = dairyStandIn.capacity;
    struct Case {
        int group;
        float planned;
        float lowestTried;
        float highestTried;
    };
    const Case cases[] = {{4, 5.0f, 5.0f, 5.0f}, {6, 0.0f, 0.0f, 0.0f}, {1, 40.0f, 0.99f, 1.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.group);
        dairyStandIn.calls.clear();
        FDCOW.GroupTraits(Trait::Milk, AxisAt<AnimalGroup>(k.group), TraitSlot::Group) = k.planned;
        const Ration ration = Formulate(k.group);
        EXPECT_EQ(log_.Take(), (std::vector<Message>{{40, k.group, 3}}));
        EXPECT_GE(ration.milk, k.lowestTried);
        EXPECT_LE(ration.milk, k.highestTried);
        if (k.group >= 4) {
            EXPECT_EQ(dairyStandIn.calls.size(), 1u) << "no milk steps";
        }
        // The last tableau's ration is kept: the group eats to its capacity.
        EXPECT_NEAR(ration.intake, dairyStandIn.capacity, 1e-4);
    }
}

// A programme without a solution leaves a ration that misses the group's
// needs; its intake is no prediction of what the group eats. Taken as the
// next prediction (a stand-in that scales it down, as a crude protein target
// does with the intake it is a share of), it would shrink the needs and the
// ration with them, check after check: the ration read at the first
// prediction is kept, and the needs are never evaluated again on it.
TEST_F(FormulateRationTest, AProgrammeWithoutASolutionIsNotIteratedOnItsIntake) {
    dairyStandIn.energy = 200.0f;
    dairyStandIn.mode2IntakeFactor = 0.5f;
    const Ration ration = Formulate(4);
    EXPECT_EQ(log_.Take(), (std::vector<Message>{{40, 4, 3}}));
    ASSERT_EQ(dairyStandIn.calls.size(), 1u);
    EXPECT_EQ(dairyStandIn.calls[0].mode, 0);
    EXPECT_NEAR(ration.intake, dairyStandIn.capacity, 1e-4);
}

TEST_F(FormulateRationTest, IntakeIsIteratedWithTheSolutionsEnergyDensityAtMostTenTimes) {
    // A stand-in that never agrees with the solution's intake.
    dairyStandIn.mode2IntakeFactor = 1.5f;
    const Ration ration = Formulate(4);
    const auto& calls = dairyStandIn.calls;
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0].mode, 0);
    double energy = 0.0;
    for (const Feed f : Each<Feed>()) {
        if (ration.amount[f] > 0.0)
            energy += ration.amount[f] * FDCOW.FeedPropertyTable(FeedProperty::NetEnergy, f);
    }
    for (std::size_t i = 1; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].mode, 2);
        EXPECT_NEAR(calls[i].intake, ration.intake, 1e-5);
        EXPECT_NEAR(calls[i].energyDensity, energy / ration.intake, 1e-5);
    }
}

TEST_F(FormulateRationTest, IntakeAgreeingWithThePredictionEndsAfterOneSolution) {
    dairyStandIn.predictedIntake = 0.0f;  // first solution differs: one re-evaluation
    Formulate(4);
    EXPECT_EQ(dairyStandIn.calls.size(), 2u);
}

// A ration that holds, at the feeds' own net energy, less than half the
// net energy its group needs to keep itself stops the run, naming the
// group, month and year; one that holds half or more is fed. The feed
// efficiency adjustment (here 2) counts the feeds' energy twice in the
// programme, so that it feeds half as much: what the ration holds is taken
// at the feeds' own values.
TEST_F(FormulateRationTest, ARationOfLessThanHalfTheGroupsMaintenanceStopsTheRun) {
    FDCOW.DairyBreed = 2;
    FDCOW.DairyBreedTable(DairyBreedRow::MatureWeight, 2) = 680.0f;
    FDCOW.FeedEfficiencyAdjustment = 2.0f;
    const Ration ration = Formulate(4, 1.0f, 0.0f);
    double own = 0.0;  // [Mcal/day]
    for (const Feed f : Each<Feed>()) own += ration.amount[f] * FDCOW.FeedPropertyTable(FeedProperty::NetEnergy, f);
    ASSERT_NEAR(own, dairyStandIn.energy / 2.0, 0.2 * dairyStandIn.energy);
    const struct {
        double share;  // of the maintenance the ration holds
        bool stops;
    } cases[] = {{0.501, false}, {0.499, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        dairyStandIn.maintenance = static_cast<float>(own / c.share);
        Herd.TableRow = 0;
        if (c.stops) {
            testing_support::ExpectStopNaming([this] { Formulate(4, 1.0f, 0.0f); },
                                              "dry cows in month 1 of year 3 would eat ");
            testing_support::ExpectStopNaming([this] { Formulate(4, 1.0f, 0.0f); },
                                              "they need to keep themselves (line 54 breed body weight 680); "
                                              "their rations come from the feeds");
        } else {
            EXPECT_EQ(Formulate(4, 1.0f, 0.0f).intake, ration.intake);
        }
    }
}

// The stop names the body weight a group's maintenance follows, with its
// line: the breed's for the cows, each heifer group's own, and the beef
// breed's mature weight, from which every beef group's weights grow.
TEST_F(FormulateRationTest, AStopForARationFarBelowMaintenanceNamesTheWeightTheNeedFollows) {
    FDCOW.DairyBreed = 2;
    FDCOW.DairyBreedTable(DairyBreedRow::MatureWeight, 2) = 12345.678f;
    FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::YoungHeifers, TraitSlot::Group) = 150.0f;
    FDCOW.GroupTraits(Trait::BodyWeight, DairyGroup::OlderHeifers, TraitSlot::Group) = 420.0f;
    FDCOW.BeefBreedTable(BeefBreedRow::MatureWeight, 3) = 99999.0f;
    dairyStandIn.maintenance = 1e6f;
    beefStandIn.maintenance = 1e6f;
    const struct {
        int farm;  // FarmTypes
        int group;
        const char* named;
    } cases[] = {
        {FarmTypes::Dairy, 1, "early-lactation cows in month 1 of year 3 would eat "},
        {FarmTypes::Dairy, 1, "(line 54 breed body weight 12345.678)"},
        {FarmTypes::Dairy, 5, "(line 52 young heifer weight 150)"},
        {FarmTypes::Dairy, 6, "(line 53 older heifer weight 420)"},
        {FarmTypes::Beef, 4, "(line 62 mature weight 99999)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        GENERAL.FarmType = c.farm;
        Herd.HerdBreedRow = 3;
        FDCOW.OtherSupplementCode = 1;
        testing_support::ExpectStopNaming([&] { Formulate(c.group, 1.0f, 0.0f); }, c.named);
    }
}

// --- Beef farms

class BeefRationTest : public FormulateRationTest {
protected:
    void SetUp() override {
        FormulateRationTest::SetUp();
        GENERAL.FarmType = FarmTypes::Beef;
        Herd.HerdBreedRow = 1;
        FDCOW.OtherSupplementCode = 1;
    }
    float& GainRatio(AnimalGroup group) { return Herd.BeefGroupTables(BeefTable::GainRatio, 1, group); }
    float& GrainFed(AnimalGroup group) { return Herd.BeefGroupTables(BeefTable::GrainFed, 1, group); }
    // The gain ratio the requirement routine saw last before `ratio`: the
    // step above it.
    static float LastRatioBefore(float ratio) {
        const auto& seen = beefStandIn.gainRatios;
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            if (*it != ratio) {
                EXPECT_EQ(0.95f * *it, ratio);
                return *it;
            }
        }
        ADD_FAILURE() << "the ratio was never lowered";
        return ratio;
    }
};

TEST_F(BeefRationTest, InfeasibleGroupLowersItsGainRatioInFivePercentSteps) {
    beefStandIn.energy = 4.0f;
    beefStandIn.energyPerGainRatio = 14.0f;
    GrainFed(BeefGroup::Finishing) = 1.0f;
    Formulate(6);
    const float ratio = GainRatio(BeefGroup::Finishing);
    EXPECT_LT(ratio, 1.0f);
    EXPECT_GT(ratio, 0.3f);
    const auto& seen = beefStandIn.gainRatios;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i] == seen[i - 1] || seen[i] == 0.95f * seen[i - 1]) << "call " << i;
    }
    EXPECT_TRUE(log_.Take().empty());

    // One step higher there is no ration.
    GainRatio(BeefGroup::Finishing) = LastRatioBefore(ratio);
    Formulate(6);
    EXPECT_EQ(GainRatio(BeefGroup::Finishing), ratio);
}

TEST_F(BeefRationTest, GroupThatCannotBeFedReportsOnceItsRatioIsDownToThirtyPercent) {
    beefStandIn.energy = 100.0f;
    GrainFed(BeefGroup::Finishing) = 1.0f;
    const Ration ration = Formulate(6);
    EXPECT_LE(GainRatio(BeefGroup::Finishing), 0.3f);
    EXPECT_GT(GainRatio(BeefGroup::Finishing), 0.95f * 0.3f);
    EXPECT_EQ(log_.Take(), (std::vector<Message>{{40, 6, 3}}));
    EXPECT_NEAR(ration.intake, beefStandIn.capacity, 1e-4);
}

// As for dairy groups: once the gain ratio is down to 30 % and still no
// ration meets the needs, the ration read is kept without evaluating the
// needs on its intake, and the group reports it once.
TEST_F(BeefRationTest, AProgrammeWithoutASolutionIsNotIteratedOnItsIntake) {
    beefStandIn.energy = 100.0f;
    beefStandIn.predictedIntake = 4.0f;
    beefStandIn.mode2IntakeFactor = 0.5f;
    GrainFed(BeefGroup::Finishing) = 1.0f;
    const Ration ration = Formulate(6);
    EXPECT_EQ(log_.Take(), (std::vector<Message>{{40, 6, 3}}));
    // Every evaluation but the first is a step of the gain ratio.
    const auto& seen = beefStandIn.gainRatios;
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], 0.95f * seen[i - 1]) << "call " << i;
    EXPECT_NEAR(ration.intake, beefStandIn.capacity, 1e-4);
}

TEST_F(BeefRationTest, GrainForAGroupNotMeantToEatItHoldsBackItsGain) {
    // Forage alone covers the energy of a low gain only; grain is the way to
    // the full gain.
    beefStandIn.energy = 6.0f;
    beefStandIn.energyPerGainRatio = 6.0f;
    struct Case {
        float grainFed;
        bool grainInRation;
    };
    for (const Case k : {Case{0.0f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(k.grainFed);
        GrainFed(BeefGroup::Stockers) = k.grainFed;
        GainRatio(BeefGroup::Stockers) = 1.0f;
        const Ration ration = Formulate(4);
        EXPECT_EQ(ration.grainWritten, k.grainInRation);
        EXPECT_EQ(GainRatio(BeefGroup::Stockers) < 1.0f, !k.grainInRation);
    }
    // With grain the lowered ratio is the first at which forage suffices:
    // one step higher, grain comes back.
    GrainFed(BeefGroup::Stockers) = 0.0f;
    GainRatio(BeefGroup::Stockers) = 1.0f;
    beefStandIn.gainRatios.clear();
    Formulate(4);
    GainRatio(BeefGroup::Stockers) = LastRatioBefore(GainRatio(BeefGroup::Stockers));
    GrainFed(BeefGroup::Stockers) = 1.0f;
    EXPECT_TRUE(Formulate(4).grainWritten);
    EXPECT_TRUE(log_.Take().empty());
}

TEST_F(BeefRationTest, EvaluationsStopAfterAHundredPasses) {
    beefStandIn.mode2IntakeFactor = 1.5f;  // never agrees with the solution
    GrainFed(BeefGroup::Finishing) = 1.0f;
    Formulate(6);
    EXPECT_EQ(beefStandIn.gainRatios.size(), 101u);
}

TEST_F(BeefRationTest, SpecifiedDietsOfBackgroundingFarmsAreFedUnchanged) {
    GENERAL.FarmType = FarmTypes::BeefBackgrounding;
    beefStandIn.energy = 4.0f;  // each diet meets it, and the protein
    const float backgrounding[5] = {6.0f, 2.0f, 0.5f, 0.3f, 0.0f};
    const float finishing[5] = {1.0f, 7.0f, 0.3f, 0.2f, 0.1f};
    struct Case {
        int group;
        bool withFinishingDiet;
        const float* fed;
    };
    const Case cases[] = {
        {5, true, backgrounding}, {6, true, finishing}, {6, false, backgrounding}, {3, true, backgrounding}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.group);
        for (int f = 1; f <= 5; ++f) {
            FDCOW.BeefAssignedDiet(BeefDiet::Backgrounding, f) = backgrounding[f - 1];
            FDCOW.BeefAssignedDiet(BeefDiet::Finishing, f) = k.withFinishingDiet ? finishing[f - 1] : 0.0f;
        }
        GrainFed(AxisAt<AnimalGroup>(k.group)) = 1.0f;
        const Ration ration = Formulate(k.group);
        EXPECT_NEAR(ration.amount[Feed::HqSilage], 0.6 * k.fed[0], 1e-6);
        EXPECT_NEAR(ration.amount[Feed::HqHay], 0.4 * k.fed[0], 1e-6);
        EXPECT_EQ(ration.amount[Feed::PurchasedGrain], k.fed[1]);
        EXPECT_EQ(ration.amount[Feed::CpSupplement], k.fed[2]);
        EXPECT_EQ(ration.amount[Feed::UdpSupplement], k.fed[3]);
        EXPECT_EQ(ration.amount[Feed::Fat], k.fed[4]);
        EXPECT_NEAR(ration.intake, k.fed[0] + k.fed[1] + k.fed[2] + k.fed[3] + k.fed[4], 1e-5);
        EXPECT_EQ(GainRatio(AxisAt<AnimalGroup>(k.group)), 1.0f);
    }
    EXPECT_TRUE(log_.Take().empty());
}

// A specified diet is fed as it is, and feeds the gain its energy and protein
// cover: the gain ratio falls in the programme's 5 % steps to the first at
// which the diet meets the needs (the stand-in's energy need, 4 Mcal and 8
// for the whole gain, against the diet's 8.6 Mcal of its energy row). A diet
// that cannot feed three tenths of the gain stops the run, naming its line.
TEST_F(BeefRationTest, ASpecifiedDietFeedsTheGainItsEnergyAndProteinCover) {
    GENERAL.FarmType = FarmTypes::BeefBackgrounding;
    beefStandIn.energy = 4.0f;
    beefStandIn.energyPerGainRatio = 8.0f;
    const float diet[5] = {3.0f, 2.0f, 0.5f, 0.3f, 0.0f};
    for (int f = 1; f <= 5; ++f) FDCOW.BeefAssignedDiet(BeefDiet::Backgrounding, f) = diet[f - 1];
    GrainFed(BeefGroup::Yearlings) = 1.0f;
    const double supplied = 3.0 * (0.6 * kSilageEnergyRow + 0.4 * kHayEnergyRow) + 2.0 * kGrainEnergyRow +
                            0.5 * kCpSupplementEnergyRow + 0.3 * kUdpSupplementEnergyRow;
    const Ration ration = Formulate(5);
    EXPECT_NEAR(ration.intake, 5.8f, 1e-5);
    const float ratio = GainRatio(BeefGroup::Yearlings);
    EXPECT_LT(ratio, 0.6f);
    EXPECT_LE(4.0 + 8.0 * ratio, supplied + 1e-6);
    EXPECT_GT(4.0 + 8.0 * LastRatioBefore(ratio), supplied);
    EXPECT_TRUE(log_.Take().empty());

    beefStandIn.energyPerGainRatio = 40.0f;  // 12 Mcal for three tenths of the gain
    GainRatio(BeefGroup::Yearlings) = 1.0f;
    testing_support::ExpectStopNaming([this] { Formulate(5); }, "line 69 backgrounding diet 5.8");
}

TEST_F(BeefRationTest, CalvesWithoutRequirementsGetNoRationAndTheCowsMilk) {
    beefStandIn.energy = 0.0f;
    beefStandIn.undegradableProtein = 0.0f;
    struct Case {
        int breed;
        float milk;
        float milkFat;
    };
    for (const Case k : {Case{1, 7.5f, 3.5f}, Case{2, 7.5f, 4.0f}, Case{2, 0.0f, 0.0f}}) {
        SCOPED_TRACE(k.breed);
        Herd.HerdBreedRow = k.breed;
        beefStandIn.milk = k.milk;
        const Ration ration = Formulate(1);
        for (const Feed f : {Feed::Pasture, Feed::HqSilage, Feed::HqHay, Feed::GrainCropSilage,
                             Feed::CpSupplement, Feed::UdpSupplement, Feed::Fat})
            EXPECT_EQ(Herd.RationTable(f, ration.row), 0.0f) << "feed " << Position(f);
        EXPECT_FALSE(ration.grainWritten);
        EXPECT_EQ(ration.intake, 1e-5f);
        EXPECT_EQ(ration.milk, k.milk);
        EXPECT_EQ(ration.milkFat, k.milkFat);
    }
    EXPECT_TRUE(log_.Take().empty());
}

// Calves that live on their dams' milk are fed what the milk holds: with
// no feed, milk of more than half their maintenance keeps them fed, and
// milk of less stops the run, naming them.
TEST_F(BeefRationTest, CalvesLivingOnMilkAreFedWhatTheirDamsMilkHolds) {
    beefStandIn.energy = 0.0f;
    beefStandIn.undegradableProtein = 0.0f;
    beefStandIn.milk = 6.0f;
    beefStandIn.maintenance = 2.0f;
    beefStandIn.milkEnergy = 1.01f;
    EXPECT_EQ(Formulate(1).intake, 1e-5f);
    beefStandIn.milkEnergy = 0.98f;
    testing_support::ExpectStopNaming([this] { Formulate(1); },
                                      "suckling calves in month 1 of year 3 would eat 0.00 kg DM a day holding 0.00 "
                                      "Mcal of net energy at the feeds' own values and 0.98 Mcal of their dams' "
                                      "milk, 0.49 of the 2.00 Mcal they need to keep themselves");
}

}  // namespace
