// Communication and component errors: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-33000, "Učitavanje iz datoteke nije uspelo."},
    {-33001, "Upis u datoteku nije uspeo"},
    {-33002, "Pogrešan protokol - metoda readByte: (nedostaje bajt SOH)"},
    {-33003, "Pogrešan protokol - metoda readByte: (nedostaje bajt SEQ)."},
    {-33004, "Pogrešan protokol - metoda readByte: (nedostaje bajt EOT)"},
    {-33005, "Pogrešan protokol - metoda readByte: (nedostaje bajt ENQ)"},
    {-33006, "Pogrešan protokol - metoda readByte: (nedostaje bajt BCC)"},
    {-33007, "Pogrešan protokol - metoda readByte: (nedostaje bajt ETX)"},
    {-33008, "Greška pri raščlanjivanju. Nešto nije u redu u redu skripte."},
    {-33009, "Skripta je prazna."},
    {-33010, "Korisnik je prekinuo izvršavanje skripte."},
    {-33011, "Dvostruka oznaka"},
    {-33012, "Neispravna vrednost parametra"},
    {-33013, "Komponenta FiscalDevice nije dodeljena mašini za skripte."},
    {-33014, "Komponenta Misc nije dodeljena mašini za skripte."},
    {-33015, "Indeks je van opsega. Vrednost je veća od broja polja u odgovoru."},
    {-33016, "Komponenta Misc nije dodeljena."},
    {-33017, "Komponenta kontejnera grešaka nije dodeljena."},
    {-33018, "Komponenta kontejnera opisa nije dodeljena."},
    {-33019, "Komponenta za povezivanje nije dodeljena."},
    {-33020, "Metoda zavisna od uređaja nije pripremljena."},
    {-33021, "Komponenta fiskalnog uređaja nije dodeljena"},
    {-33022, "Uređaj nije povezan"},
    {-33023, "Uređaj je povezan - ove vrednosti ne mogu da se menjaju dok je uređaj povezan."},
    {-33024, "Neispravan naziv datoteke."},
    {-33025, "Nepoznat model uređaja"},
    {-33026, "Transportni protokol nije podržan."},
    {-33027, "Mašina za skripte nije podržana"},
    {-33028, "Odgovor uređaja nije u skladu sa njegovim protokolom."},
    {-33029, "Nema datoteka za preuzimanje"},
    {-33030, "Brisanje datoteke - pristup odbijen."},
    {-33031, "Korisnik je otkazao operaciju."},
    {-33032, "Neispravan kontrolni zbir"},
    {-33033, "Naziv pečata je prazan."},
    {-33034, "Naziv pečata mora imati najviše 12 znakova."},
    {-33035, "Neispravan naziv komande."},
    {-33036, "Neispravan indeks parametra."},
    {-33037, "Neispravan naziv parametra."},
    {-33038, "Komanda nije pronađena."},
    {-33039, "Neispravan indeks u listi vrednosti."},
    {-33040, "Ova komanda nema ulaznih parametara."},
    {-33041, "Parametar nije pronađen."},
    {-33042, "Nema izlaznih parametara - opšta greška."},
    {-33043, "COM server nije dodeljen."},
    {-33044, "Vrsta dokumenta nije podržana. Za ovu vrstu koristite drugu metodu!"},
    {-33045, "Komponenta za praćenje saobraćaja nije dodeljena."},
    {-33046, "Veza nije aktivna"},
    {-33047, "Datoteka: pristup odbijen"},
    {-33048, "Zaglavlje transakcije nije pronađeno."},
    {-33049, "Status zaglavlja ove transakcije ne dozvoljava ovu operaciju."},
    {-33050, "Nisu pripremljene sve stavke ove transakcije."},
    {-33051, "Lista zaglavlja je prazna."},
    {-33052, "Transakcija je i dalje u statusu \"izvršava se\"."},
    {-33053, "Status stavke skripte ne dozvoljava ovu operaciju."},
    {-33054, "Jedna ili više stavki skripte sadrže pogrešnu vrednost."},
    {-33055, "Opšta logička greška: odgovor F"},
    {-33056, "Red transakcija je odbio komandu. Skripta ne može da se obriše jer se upravo izvršava."},
    {-33057, "Red transakcija ne može da obriše staru transakciju."},
    {-33058, "Stavka skripte nije pronađena."},
    {-33059, "Stavka zaglavlja nije pronađena."},
    {-33060, "Lista grešaka je prazna."},
    {-33061, "Stavka greške nije pronađena. Proverite vrednost ID!"},
    {-33062, "Nemate dovoljno prava za ovu operaciju."},
    {-33063, "Greška na udaljenoj strani - prepunjen ulazni bafer."},
    {-33064, "Greška na udaljenoj strani - komanda nije dozvoljena u pozadinskom režimu."},
    {-33065, "Greška na udaljenoj strani - komanda nije podržana."},
};
// clang-format on

}  // namespace

// Returns the communication and component table: 66 entries, codes -33000 through -33065 with no
// gap, each one lower than the one before. kTexts sits in an unnamed namespace, so every
// texts_*.cpp file can define its own array of the same name without a clash at link time. This
// function is the only way other files reach this array. Adding a code means adding a row inside
// the braces; the array size follows from the initializer, so nothing else in this file has to
// change.
TErrorTable serbianTexts_Communication() {
    // kTexts is a constexpr array at namespace scope, so it and its string literals have static
    // storage duration and exist for the whole run of the program. A TErrorTable that refers to it
    // stays valid after this function returns. The array's length is known here from its
    // declaration, and the conversion to TErrorTable happens through the type declared in
    // serbian_tables.h. Removing every row would make the declaration ill-formed, because an array
    // of unspecified size cannot be initialized from an empty brace list.
    return kTexts;
}

}  // namespace tessel
