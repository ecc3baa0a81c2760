// The word lists the duplicate finder normalises names, streets and places with: given names
// and their familiar forms (English and German), titles and name suffixes, company legal
// forms, the words of street names with their abbreviations, and the names of the states of
// the United States with their codes. Words are upper-case ASCII, as plain_text makes them.
#pragma once

#include <functional>
#include <string_view>

namespace recordia {

// The given name a familiar form stands for (BILL gives WILLIAM, SEPP gives JOSEF); the word
// itself when it is none.
std::string_view formal_given_name(std::string_view word);

// True when test holds for one of the familiar forms of a formal given name (BOB, BILL and
// the others of WILLIAM or ROBERT).
bool any_familiar_form(std::string_view formal, const std::function<bool(std::string_view)>& test);

// True when the word is a known given name or a familiar form of one, so that two different
// known names are two people rather than a typing error (JOHN and JOAN).
bool is_known_given_name(std::string_view word);

// True for titles and forms of address (MR, DR, FRAU) and name suffixes (JR, III), which say
// nothing about who a person is.
bool is_name_title(std::string_view word);

// True for the small words that belong to a family name before it (VAN, VON, DE, MAC).
bool is_family_particle(std::string_view word);

// True for legal forms and filler words of company names (INC, GMBH, THE, AND).
bool is_company_filler(std::string_view word);

// The one form of a street word and its abbreviations (STREET, ST, STR, STRASSE give ST;
// AVENUE and AV give AVE); the word itself when it is none.
std::string_view street_word(std::string_view word);

// The one form of a place word (SAINT gives ST, MOUNT gives MT; COLORADO gives CO).
std::string_view place_word(std::string_view word);

}  // namespace recordia
