#include <gtest/gtest.h>

#include "core/table/Dates.h"

namespace ionaras {
namespace {

TEST(Dates, DayFirstByDefault) {
  struct Cas {
    const char* texte;
    std::optional<double> jours;
  };
  const Cas cas[] = {
      {"1/1/1900", 0.0},
      {"02/01/1900", 1.0},
      {"1/12/1960", static_cast<double>(jours_depuis_1900(1960, 12, 1))},
      {"12.05.2020", static_cast<double>(jours_depuis_1900(2020, 5, 12))},
      {"12-05-20", static_cast<double>(jours_depuis_1900(2020, 5, 12))},
      {"12/05/75", static_cast<double>(jours_depuis_1900(1975, 5, 12))},
      {"2020-05-12", static_cast<double>(jours_depuis_1900(2020, 5, 12))},
      {" 29/02/2020 ", static_cast<double>(jours_depuis_1900(2020, 2, 29))},
      {"12/05/2020 12:00", jours_depuis_1900(2020, 5, 12) + 0.5},
      {"2020-05-12T06:00:00", jours_depuis_1900(2020, 5, 12) + 0.25},
      {"29/02/2019", std::nullopt},
      {"31/04/2020", std::nullopt},
      {"13/13/2020", std::nullopt},
      {"12/05", std::nullopt},
      {"1/2-2020", std::nullopt},
      {"hier", std::nullopt},
      {"", std::nullopt},
      {"12/05/2020 25:00", std::nullopt},
      {"12/05/202", std::nullopt},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(lire_date(c.texte), c.jours);
  }
  EXPECT_EQ(jours_depuis_1900(2000, 3, 1) - jours_depuis_1900(2000, 2, 28), 2);
}

TEST(Dates, MonthFirstWhenTheShortFormatSaysSo) {
  setOrdreDate(OrdreDate::MoisJourAnnee);
  EXPECT_EQ(lire_date("05/12/2020"), static_cast<double>(jours_depuis_1900(2020, 5, 12)));
  EXPECT_EQ(lire_date("2020-05-12"), static_cast<double>(jours_depuis_1900(2020, 5, 12)));
  EXPECT_EQ(lire_date("13/05/2020"), std::nullopt);
  setOrdreDate(OrdreDate::JourMoisAnnee);
}

}  // namespace
}  // namespace ionaras
