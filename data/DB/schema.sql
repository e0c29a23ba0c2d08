-- Reference tables of the program. All values of "Period" except the atomic number are texts and are shown as
-- stored. The rows of "Physiker" and "Nobelpreis" are read in their stored order (the windows' lists follow it).

CREATE TABLE "Physiker" (
    "Name" TEXT,
    "Gelebt" TEXT,
    "Leben" TEXT,
    "Vorname" TEXT,
    "Bild" TEXT
);

CREATE TABLE "Nobelpreis" (
    "Jahr" TEXT NOT NULL PRIMARY KEY,
    "Text" TEXT,
    "Name" TEXT,
    "Bild" TEXT,
    "Gelebt" TEXT,
    "Nobeljahr" TEXT
);

CREATE TABLE "Period" (
    "Ordnungszahl" INTEGER PRIMARY KEY,
    "Element" TEXT,
    "Symbol" TEXT,
    "Englisch" TEXT,
    "Rel. Atommasse" TEXT,
    "Atomradius" TEXT,
    "Kovalenzradius" TEXT,
    "Van-der-Waals-Radius" TEXT,
    "Dichte" TEXT,
    "Schmelzpunkt" TEXT,
    "Siedepunkt" TEXT,
    "Elektronenkonfiguration" TEXT,
    "Oxidationszahlen" TEXT,
    "Elektronegativität" TEXT,
    "Säureeigenschaft" TEXT,
    "Kristallstruktur" TEXT,
    "Verdampfungsenthalpie" TEXT,
    "Schmelzenthalpie" TEXT,
    "Atomvolumen" TEXT,
    "Metalleigenschaft" TEXT,
    "Häufigkeit" TEXT,
    "Erste Ionisierungsenergie" TEXT,
    "Ionenradien" TEXT,
    "Schalen" TEXT,
    "HG" TEXT,
    "NG" TEXT,
    "Eigenschaft" TEXT
);
