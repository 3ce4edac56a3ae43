#!/usr/bin/env python3
"""Generates question_bank.json, the local back-end's sample question bank.

Each hand-written question below is issued several times, as exam papers repeat themselves:
in different years, by different faculties, in the regular exam or the make-up one
("Rattrapage"). Clinical cases are issued whole (text page, then their questions). The output
is deterministic: run it again after editing the templates and commit both files.
"""
import json
import os

SOURCES = ["Faculté d'Alger", "Faculté d'Oran", "Faculté de Constantine", "Faculté de Annaba"]
YEARS = [2019, 2020, 2021, 2022, 2023, 2024]

# module -> course -> [(text, {letter: proposition}, correct letters)]
# One correct letter makes a QCS ("ChoixSimple"), several a QCM ("ChoixMultiple").
BANK = {
    "Cardiologie": {
        "Insuffisance cardiaque": [
            ("Parmi les signes suivants, lesquels orientent vers une insuffisance cardiaque gauche ?",
             {"A": "Dyspnée d'effort", "B": "Orthopnée", "C": "Turgescence jugulaire",
              "D": "Crépitants aux bases", "E": "Hépatalgie d'effort"}, "ABD"),
            ("Le dosage du BNP est utile pour :",
             {"A": "Le diagnostic d'une dyspnée aiguë", "B": "Le suivi pronostique",
              "C": "Le diagnostic d'embolie pulmonaire", "D": "Le diagnostic d'infarctus",
              "E": "Le dépistage du diabète"}, "AB"),
            ("Quel traitement améliore la survie dans l'insuffisance cardiaque à fraction d'éjection réduite ?",
             {"A": "Digoxine", "B": "Furosémide", "C": "Inhibiteur de l'enzyme de conversion",
              "D": "Vérapamil", "E": "Dérivés nitrés"}, "C"),
            ("Les facteurs de décompensation d'une insuffisance cardiaque comprennent :",
             {"A": "Un écart de régime sodé", "B": "Une infection pulmonaire",
              "C": "Un passage en fibrillation atriale", "D": "Une anémie",
              "E": "Une hypokaliémie isolée sans autre facteur"}, "ABCD"),
        ],
        "Hypertension artérielle": [
            ("L'hypertension artérielle est définie en consultation par une pression artérielle :",
             {"A": "Systolique ≥ 140 mmHg", "B": "Diastolique ≥ 90 mmHg", "C": "Systolique ≥ 120 mmHg",
              "D": "Diastolique ≥ 80 mmHg", "E": "Moyenne ≥ 90 mmHg"}, "AB"),
            ("Quel examen confirme le diagnostic d'hypertension avant traitement ?",
             {"A": "Échocardiographie", "B": "Mesure ambulatoire ou automesure tensionnelle",
              "C": "Fond d'œil", "D": "Électrocardiogramme", "E": "Doppler des artères rénales"}, "B"),
            ("Une hypertension secondaire doit être recherchée devant :",
             {"A": "Un sujet jeune", "B": "Une hypokaliémie spontanée", "C": "Une HTA résistante",
              "D": "Une HTA de grade 1 chez un sujet de 70 ans", "E": "Une aggravation brutale"}, "ABCE"),
            ("L'atteinte d'organe cible de l'hypertension comprend :",
             {"A": "L'hypertrophie ventriculaire gauche", "B": "La microalbuminurie",
              "C": "La rétinopathie hypertensive", "D": "La cholestase", "E": "L'hypothyroïdie"}, "ABC"),
        ],
        "Syndromes coronariens aigus": [
            ("Le sus-décalage du segment ST dans au moins deux dérivations contiguës impose :",
             {"A": "Une reperfusion en urgence", "B": "Une surveillance ambulatoire",
              "C": "Un dosage de troponine avant toute décision", "D": "Une épreuve d'effort",
              "E": "Une scintigraphie"}, "A"),
            ("Les éléments du traitement initial d'un syndrome coronarien aigu sont :",
             {"A": "Aspirine", "B": "Anticoagulation", "C": "Inhibiteur P2Y12", "D": "Anti-inflammatoire non stéroïdien",
              "E": "Oxygène systématique même si saturation normale"}, "ABC"),
            ("La troponine ultrasensible :",
             {"A": "Est un marqueur de nécrose myocardique", "B": "S'élève dès les premières heures",
              "C": "Est spécifique de l'origine coronaire", "D": "Peut s'élever dans l'embolie pulmonaire",
              "E": "Reste normale dans la myocardite"}, "ABD"),
            ("La complication mécanique la plus précoce de l'infarctus est :",
             {"A": "La rupture de paroi libre", "B": "L'anévrisme ventriculaire", "C": "Le syndrome de Dressler",
              "D": "La péricardite tardive", "E": "L'endocardite"}, "A"),
        ],
    },
    "Pneumologie": {
        "Asthme": [
            ("Le diagnostic d'asthme repose sur :",
             {"A": "Un trouble ventilatoire obstructif réversible", "B": "Des symptômes variables",
              "C": "Une radiographie thoracique anormale", "D": "Une hyperéosinophilie obligatoire",
              "E": "Un test de provocation bronchique positif en cas de doute"}, "ABE"),
            ("Le traitement de fond de l'asthme persistant repose d'abord sur :",
             {"A": "Les corticoïdes inhalés", "B": "Les bêta-2 mimétiques de courte durée seuls",
              "C": "Les antibiotiques", "D": "Les antihistaminiques", "E": "La théophylline"}, "A"),
            ("Les signes de gravité d'une crise d'asthme sont :",
             {"A": "Difficulté à parler", "B": "Fréquence respiratoire > 30/min", "C": "Silence auscultatoire",
              "D": "Débit expiratoire de pointe à 80 % de la théorique", "E": "Pouls paradoxal"}, "ABCE"),
        ],
        "Bronchopneumopathie chronique obstructive": [
            ("La BPCO se définit par :",
             {"A": "Un rapport VEMS/CVF < 0,70 après bronchodilatateur", "B": "Une réversibilité complète",
              "C": "Une exposition le plus souvent tabagique", "D": "Une toux productive chronique possible",
              "E": "Une capacité pulmonaire totale diminuée"}, "ACD"),
            ("Quelle mesure modifie l'évolution naturelle de la BPCO ?",
             {"A": "L'arrêt du tabac", "B": "Les corticoïdes oraux au long cours", "C": "Les mucolytiques",
              "D": "Les antitussifs", "E": "Les antibiotiques au long cours"}, "A"),
            ("L'oxygénothérapie de longue durée est indiquée si :",
             {"A": "PaO2 ≤ 55 mmHg au repos", "B": "PaO2 entre 56 et 59 mmHg avec cœur pulmonaire",
              "C": "PaO2 à 70 mmHg", "D": "Dyspnée isolée sans hypoxémie", "E": "Polyglobulie associée à une PaO2 à 58 mmHg"},
             "ABE"),
        ],
        "Pneumonies communautaires": [
            ("L'agent le plus fréquent des pneumonies communautaires de l'adulte est :",
             {"A": "Streptococcus pneumoniae", "B": "Staphylococcus aureus", "C": "Pseudomonas aeruginosa",
              "D": "Klebsiella pneumoniae", "E": "Escherichia coli"}, "A"),
            ("Les critères de gravité d'une pneumonie (score CRB-65) comprennent :",
             {"A": "La confusion", "B": "La fréquence respiratoire ≥ 30/min", "C": "La pression artérielle basse",
              "D": "L'âge ≥ 65 ans", "E": "La fièvre > 39 °C"}, "ABCD"),
            ("Le traitement probabiliste d'une pneumonie sans gravité chez l'adulte sain repose sur :",
             {"A": "Amoxicilline", "B": "Vancomycine", "C": "Métronidazole", "D": "Fluconazole", "E": "Aciclovir"}, "A"),
        ],
    },
    "Gastro-entérologie": {
        "Ulcère gastroduodénal": [
            ("Les principales causes de l'ulcère gastroduodénal sont :",
             {"A": "Helicobacter pylori", "B": "Les anti-inflammatoires non stéroïdiens", "C": "Le paracétamol",
              "D": "Le syndrome de Zollinger-Ellison", "E": "Les inhibiteurs de la pompe à protons"}, "ABD"),
            ("La complication la plus fréquente de l'ulcère est :",
             {"A": "L'hémorragie digestive", "B": "La perforation", "C": "La sténose", "D": "La cancérisation",
              "E": "La pancréatite"}, "A"),
            ("L'éradication d'Helicobacter pylori se contrôle par :",
             {"A": "Un test respiratoire à l'urée marquée", "B": "Une sérologie", "C": "Une échographie",
              "D": "Un scanner abdominal", "E": "Un dosage de gastrine"}, "A"),
        ],
        "Hépatites virales": [
            ("Les virus d'hépatite transmis par voie sanguine sont :",
             {"A": "Virus de l'hépatite B", "B": "Virus de l'hépatite C", "C": "Virus de l'hépatite A",
              "D": "Virus de l'hépatite D", "E": "Virus de l'hépatite E uniquement"}, "ABD"),
            ("Le marqueur d'une infection ancienne guérie par le virus de l'hépatite B est :",
             {"A": "Anticorps anti-HBs et anti-HBc positifs", "B": "Antigène HBs positif", "C": "ADN viral élevé",
              "D": "Antigène HBe positif", "E": "IgM anti-HBc positives"}, "A"),
            ("Une hépatite aiguë grave se définit par :",
             {"A": "Un taux de prothrombine < 50 %", "B": "Des transaminases > 10 fois la normale",
              "C": "Une bilirubine normale", "D": "Une fièvre élevée", "E": "Une splénomégalie"}, "A"),
        ],
        "Cirrhose": [
            ("Les complications de la cirrhose comprennent :",
             {"A": "L'ascite", "B": "L'encéphalopathie hépatique", "C": "Le carcinome hépatocellulaire",
              "D": "La rupture de varices œsophagiennes", "E": "L'hyperthyroïdie"}, "ABCD"),
            ("Le traitement de première intention de l'ascite est :",
             {"A": "Le régime désodé et la spironolactone", "B": "La ponction systématique quotidienne",
              "C": "La restriction hydrique stricte", "D": "Les bêta-bloquants", "E": "Les corticoïdes"}, "A"),
            ("Le dépistage du carcinome hépatocellulaire chez le cirrhotique repose sur :",
             {"A": "Une échographie tous les 6 mois", "B": "Un scanner annuel systématique",
              "C": "Une biopsie hépatique annuelle", "D": "Une IRM mensuelle", "E": "Un dosage de lipase"}, "A"),
        ],
    },
    "Néphrologie": {
        "Insuffisance rénale aiguë": [
            ("Les causes d'insuffisance rénale aiguë fonctionnelle sont :",
             {"A": "La déshydratation", "B": "L'hémorragie", "C": "L'insuffisance cardiaque",
              "D": "La glomérulonéphrite rapidement progressive", "E": "La nécrose tubulaire aiguë"}, "ABC"),
            ("L'indication urgente d'épuration extrarénale est :",
             {"A": "Une hyperkaliémie menaçante", "B": "Un œdème pulmonaire résistant aux diurétiques",
              "C": "Une acidose métabolique sévère", "D": "Une créatinine à 150 µmol/L isolée",
              "E": "Une urée à 10 mmol/L"}, "ABC"),
            ("Un obstacle sur les voies urinaires se recherche en première intention par :",
             {"A": "L'échographie rénale", "B": "L'urographie intraveineuse", "C": "La scintigraphie",
              "D": "La biopsie rénale", "E": "L'artériographie"}, "A"),
        ],
        "Maladie rénale chronique": [
            ("La maladie rénale chronique se définit par :",
             {"A": "Un DFG < 60 mL/min/1,73 m² depuis plus de 3 mois", "B": "Des marqueurs d'atteinte rénale depuis plus de 3 mois",
              "C": "Une créatinine élevée un seul jour", "D": "Une protéinurie transitoire après effort",
              "E": "Une hématurie macroscopique isolée d'un jour"}, "AB"),
            ("Le traitement néphroprotecteur de la maladie rénale chronique protéinurique repose sur :",
             {"A": "Un bloqueur du système rénine-angiotensine", "B": "Un anti-inflammatoire non stéroïdien",
              "C": "Un régime hyperprotidique", "D": "Un aminoside", "E": "Un produit de contraste iodé"}, "A"),
            ("Les complications de la maladie rénale chronique comprennent :",
             {"A": "L'anémie", "B": "L'hyperparathyroïdie secondaire", "C": "L'acidose métabolique",
              "D": "L'hyperkaliémie", "E": "La polyglobulie constante"}, "ABCD"),
        ],
        "Syndrome néphrotique": [
            ("Le syndrome néphrotique associe :",
             {"A": "Une protéinurie > 3 g/24 h", "B": "Une albuminémie < 30 g/L", "C": "Une hypercalcémie",
              "D": "Une hyperkaliémie constante", "E": "Une hématurie obligatoire"}, "AB"),
            ("La cause la plus fréquente du syndrome néphrotique de l'enfant est :",
             {"A": "La néphrose lipoïdique", "B": "La glomérulopathie extramembraneuse", "C": "L'amylose",
              "D": "La néphropathie diabétique", "E": "La néphropathie à IgA"}, "A"),
            ("Les complications du syndrome néphrotique sont :",
             {"A": "Les thromboses", "B": "Les infections", "C": "L'insuffisance rénale aiguë",
              "D": "L'hyperlipidémie", "E": "L'hyperthyroïdie"}, "ABCD"),
        ],
    },
    "Neurologie": {
        "Accidents vasculaires cérébraux": [
            ("Devant un déficit neurologique brutal, l'examen à réaliser en urgence est :",
             {"A": "Une imagerie cérébrale", "B": "Un électroencéphalogramme", "C": "Une ponction lombaire",
              "D": "Un doppler transcrânien seul", "E": "Une radiographie du crâne"}, "A"),
            ("La thrombolyse intraveineuse d'un infarctus cérébral :",
             {"A": "Se fait dans les 4 h 30 suivant le début", "B": "Nécessite l'exclusion d'une hémorragie",
              "C": "Se fait sans limite de délai", "D": "Est contre-indiquée par une chirurgie majeure récente",
              "E": "Remplace toute prévention secondaire"}, "ABD"),
            ("Le principal facteur de risque des accidents vasculaires cérébraux est :",
             {"A": "L'hypertension artérielle", "B": "L'hypothyroïdie", "C": "La migraine sans aura",
              "D": "L'asthme", "E": "La gastrite"}, "A"),
        ],
        "Épilepsie": [
            ("Une crise généralisée tonico-clonique comporte :",
             {"A": "Une perte de connaissance", "B": "Une phase tonique", "C": "Une phase clonique",
              "D": "Une confusion post-critique", "E": "Une conscience toujours conservée"}, "ABCD"),
            ("L'état de mal épileptique se traite en première intention par :",
             {"A": "Une benzodiazépine", "B": "Un antipsychotique", "C": "Un bêta-bloquant", "D": "Un antalgique",
              "E": "Un antibiotique"}, "A"),
            ("Un premier bilan d'épilepsie comporte :",
             {"A": "Un électroencéphalogramme", "B": "Une IRM cérébrale", "C": "Une glycémie",
              "D": "Une coronarographie", "E": "Une fibroscopie"}, "ABC"),
        ],
        "Sclérose en plaques": [
            ("La sclérose en plaques :",
             {"A": "Touche plus souvent la femme jeune", "B": "Est une maladie inflammatoire démyélinisante",
              "C": "Évolue souvent par poussées", "D": "Est d'origine bactérienne", "E": "Atteint surtout le nerf périphérique"},
             "ABC"),
            ("Le traitement d'une poussée de sclérose en plaques repose sur :",
             {"A": "Les corticoïdes à forte dose", "B": "Les antibiotiques", "C": "Les anticoagulants",
              "D": "Les antiépileptiques", "E": "La chirurgie"}, "A"),
            ("La névrite optique rétrobulbaire se manifeste par :",
             {"A": "Une baisse d'acuité visuelle", "B": "Une douleur à la mobilisation du globe",
              "C": "Un œil rouge", "D": "Un scotome central", "E": "Une diplopie constante"}, "ABD"),
        ],
    },
    "Endocrinologie": {
        "Diabète sucré": [
            ("Le diagnostic de diabète est retenu devant :",
             {"A": "Une glycémie à jeun ≥ 1,26 g/L à deux reprises", "B": "Une glycémie ≥ 2 g/L avec symptômes",
              "C": "Une HbA1c à 5,5 %", "D": "Une glycosurie isolée", "E": "Une glycémie à jeun à 1,05 g/L"}, "AB"),
            ("Le traitement médicamenteux de première intention du diabète de type 2 est :",
             {"A": "La metformine", "B": "L'insuline rapide", "C": "Les sulfamides en toute situation",
              "D": "Le glucagon", "E": "Les corticoïdes"}, "A"),
            ("Les complications microvasculaires du diabète sont :",
             {"A": "La rétinopathie", "B": "La néphropathie", "C": "La neuropathie", "D": "L'infarctus du myocarde",
              "E": "L'artériopathie des membres inférieurs"}, "ABC"),
            ("L'acidocétose diabétique associe :",
             {"A": "Une hyperglycémie", "B": "Une cétose", "C": "Une acidose métabolique",
              "D": "Une alcalose respiratoire primitive", "E": "Une hypernatrémie obligatoire"}, "ABC"),
        ],
        "Pathologie thyroïdienne": [
            ("Les signes d'hyperthyroïdie comprennent :",
             {"A": "Une tachycardie", "B": "Un amaigrissement", "C": "Une thermophobie", "D": "Une bradycardie",
              "E": "Une frilosité"}, "ABC"),
            ("La cause la plus fréquente d'hypothyroïdie en zone sans carence iodée est :",
             {"A": "La thyroïdite de Hashimoto", "B": "Le cancer thyroïdien", "C": "L'adénome toxique",
              "D": "La maladie de Basedow", "E": "La thyroïdite de De Quervain"}, "A"),
            ("Le dosage de première intention pour explorer la fonction thyroïdienne est :",
             {"A": "La TSH", "B": "La T3 seule", "C": "La thyroglobuline", "D": "La calcitonine", "E": "L'iodurie"}, "A"),
        ],
        "Surrénales": [
            ("L'insuffisance surrénale aiguë associe :",
             {"A": "Une déshydratation", "B": "Une hypotension", "C": "Une hyponatrémie", "D": "Une hyperkaliémie",
              "E": "Une hypertension sévère"}, "ABCD"),
            ("Le syndrome de Cushing se manifeste par :",
             {"A": "Une obésité facio-tronculaire", "B": "Des vergetures pourpres", "C": "Une amyotrophie",
              "D": "Une hypotension orthostatique", "E": "Une hypoglycémie"}, "ABC"),
            ("Le traitement urgent de l'insuffisance surrénale aiguë est :",
             {"A": "L'hydrocortisone intraveineuse", "B": "L'insuline", "C": "Les diurétiques",
              "D": "Les bêta-bloquants", "E": "La restriction hydrique"}, "A"),
        ],
    },
}

# course -> [(case text, [(question, propositions, correct letters)])]
CLINICAL_CASES = {
    "Insuffisance cardiaque": [
        ("Un homme de 68 ans, hypertendu, consulte pour une dyspnée apparue depuis trois semaines, "
         "aggravée la nuit. À l'examen : pression artérielle 150/90 mmHg, crépitants aux deux bases, "
         "œdèmes des membres inférieurs. L'électrocardiogramme montre une fibrillation atriale.",
         [("Quels examens demandez-vous en première intention ?",
           {"A": "Échocardiographie", "B": "Dosage du BNP", "C": "Radiographie thoracique",
            "D": "Coronarographie", "E": "Ponction pleurale"}, "ABC"),
          ("La fraction d'éjection est à 30 %. Quel traitement réduit la mortalité ?",
           {"A": "Bêta-bloquant", "B": "Vérapamil", "C": "Diltiazem", "D": "Anti-inflammatoire",
            "E": "Corticoïde"}, "A"),
          ("Quel traitement antithrombotique est indiqué pour la fibrillation atriale ?",
           {"A": "Anticoagulant oral", "B": "Aspirine seule", "C": "Aucun", "D": "Héparine à vie",
            "E": "Clopidogrel seul"}, "A")]),
    ],
    "Asthme": [
        ("Une femme de 24 ans, asthmatique connue, arrive aux urgences pour une crise évoluant depuis "
         "12 heures malgré quatre prises de salbutamol. Elle parle par mots, sa fréquence respiratoire "
         "est à 32/min, son débit expiratoire de pointe à 35 % de la théorique.",
         [("Quels signes témoignent de la gravité de la crise ?",
           {"A": "La parole par mots", "B": "La fréquence respiratoire", "C": "Le débit expiratoire de pointe",
            "D": "L'âge de la patiente", "E": "Le sexe de la patiente"}, "ABC"),
          ("Quel traitement administrez-vous immédiatement ?",
           {"A": "Bêta-2 mimétiques nébulisés", "B": "Corticoïdes systémiques", "C": "Oxygène",
            "D": "Sédatif", "E": "Antibiotique systématique"}, "ABC")]),
    ],
    "Cirrhose": [
        ("Un homme de 55 ans, cirrhotique d'origine virale C, est admis pour une hématémèse de grande "
         "abondance. Pression artérielle 85/50 mmHg, fréquence cardiaque 120/min.",
         [("Quelles mesures prenez-vous en urgence ?",
           {"A": "Deux voies veineuses de bon calibre", "B": "Remplissage et transfusion adaptée",
            "C": "Un vasoactif (terlipressine ou somatostatine)", "D": "Une antibioprophylaxie",
            "E": "Une coloscopie"}, "ABCD"),
          ("Quel examen réalisez-vous dans les 12 heures ?",
           {"A": "Une endoscopie digestive haute", "B": "Un scanner cérébral", "C": "Une échographie cardiaque",
            "D": "Une ponction biopsie hépatique", "E": "Une IRM hépatique"}, "A"),
          ("Quelle prévention secondaire proposez-vous ?",
           {"A": "Bêta-bloquant non cardiosélectif", "B": "Ligatures de varices", "C": "Inhibiteur calcique",
            "D": "Anticoagulant", "E": "Aucune"}, "AB")]),
    ],
    "Insuffisance rénale aiguë": [
        ("Une femme de 78 ans, traitée par diurétique et inhibiteur de l'enzyme de conversion, est admise "
         "après cinq jours de diarrhée. Créatinine 320 µmol/L (120 µmol/L il y a un mois), kaliémie "
         "6,4 mmol/L, l'électrocardiogramme montre des ondes T amples et pointues.",
         [("Quel est le mécanisme le plus probable de l'insuffisance rénale ?",
           {"A": "Fonctionnel", "B": "Obstructif", "C": "Glomérulaire", "D": "Vasculaire", "E": "Interstitiel immunoallergique"},
           "A"),
          ("Quelles mesures prenez-vous pour l'hyperkaliémie ?",
           {"A": "Gluconate de calcium", "B": "Insuline et glucose", "C": "Arrêt de l'inhibiteur de l'enzyme de conversion",
            "D": "Apport de potassium", "E": "Spironolactone"}, "ABC")]),
    ],
    "Accidents vasculaires cérébraux": [
        ("Un homme de 62 ans présente depuis 1 h 30 une hémiplégie droite et une aphasie. Pression "
         "artérielle 170/95 mmHg, glycémie capillaire normale. Il ne prend aucun anticoagulant.",
         [("Quel examen demandez-vous en urgence ?",
           {"A": "IRM ou scanner cérébral", "B": "Électroencéphalogramme", "C": "Ponction lombaire",
            "D": "Échographie abdominale", "E": "Radiographie thoracique"}, "A"),
          ("L'imagerie montre un infarctus sylvien gauche sans hémorragie. Que proposez-vous ?",
           {"A": "Une thrombolyse intraveineuse", "B": "Une thrombectomie si occlusion proximale",
            "C": "Une abstention", "D": "Une anticoagulation curative immédiate", "E": "Une corticothérapie"}, "AB")]),
    ],
    "Diabète sucré": [
        ("Un jeune homme de 19 ans est amené pour des vomissements, une polyurie et une polydipsie depuis "
         "une semaine. Glycémie 4,8 g/L, cétonurie ++++, pH 7,12, bicarbonates 8 mmol/L.",
         [("Quel est le diagnostic ?",
           {"A": "Acidocétose diabétique", "B": "Coma hyperosmolaire", "C": "Acidose lactique",
            "D": "Hypoglycémie", "E": "Gastro-entérite simple"}, "A"),
          ("Quels éléments comporte le traitement ?",
           {"A": "Réhydratation", "B": "Insuline intraveineuse", "C": "Surveillance et apport de potassium",
            "D": "Metformine", "E": "Restriction hydrique"}, "ABC"),
          ("Quel examen confirme le type de diabète à distance ?",
           {"A": "Les anticorps anti-GAD", "B": "La TSH", "C": "La cortisolémie", "D": "La lipasémie",
            "E": "La ferritine"}, "A")]),
    ],
}


def question_type(correct):
    return "ChoixSimple" if len(correct) == 1 else "ChoixMultiple"


def issues(index, count):
    """The (year, source id, make-up) of each issue of the index-th template."""
    out = []
    for k in range(count):
        year = YEARS[(index * 2 + k * 3) % len(YEARS)]
        source = (index + k) % len(SOURCES) + 1
        catching_up = (index + k) % 5 == 4
        out.append((year, source, catching_up))
    return out


def main():
    modules, questions = [], []
    next_question_id, next_case_id, template_index = 1001, 1, 0
    course_ids = {}
    for module_index, (module_name, courses) in enumerate(BANK.items(), start=1):
        module = {"id": module_index, "name": module_name, "courses": []}
        for course_index, (course_name, _) in enumerate(courses.items(), start=1):
            course_id = module_index * 100 + course_index
            course_ids[course_name] = (module_index, module_name, course_id)
            module["courses"].append({"id": course_id, "moduleId": module_index, "name": course_name})
        modules.append(module)

    def base(course_name, year, source, catching_up):
        module_id, module_name, course_id = course_ids[course_name]
        return {"moduleId": module_id, "module": module_name, "courseId": course_id, "course": course_name,
                "sourceId": source, "year": year, "catchingUp": catching_up}

    for courses in BANK.values():
        for course_name, templates in courses.items():
            for text, propositions, correct in templates:
                for year, source, catching_up in issues(template_index, 5):
                    q = base(course_name, year, source, catching_up)
                    q.update({"id": next_question_id, "text": text, "propositions": propositions,
                              "correctAnswers": correct, "type": question_type(correct)})
                    questions.append(q)
                    next_question_id += 1
                template_index += 1

    for course_name, cases in CLINICAL_CASES.items():
        for case_text, case_questions in cases:
            for year, source, catching_up in issues(template_index, 2):
                total = len(case_questions)
                page = base(course_name, year, source, catching_up)
                page.update({"id": next_question_id, "text": case_text, "propositions": {}, "correctAnswers": "",
                             "type": "TextCasClinique", "casCliniqueId": next_case_id, "orderCasClinique": 0,
                             "casCliniqueTotalQuestion": total})
                questions.append(page)
                next_question_id += 1
                for order, (text, propositions, correct) in enumerate(case_questions, start=1):
                    q = base(course_name, year, source, catching_up)
                    q.update({"id": next_question_id, "text": text, "propositions": propositions,
                              "correctAnswers": correct, "type": question_type(correct),
                              "casCliniqueId": next_case_id, "orderCasClinique": order,
                              "casCliniqueTotalQuestion": total})
                    questions.append(q)
                    next_question_id += 1
                next_case_id += 1
            template_index += 1

    bank = {
        "modules": modules,
        "sources": [{"id": i, "name": name} for i, name in enumerate(SOURCES, start=1)],
        "years": YEARS,
        "questions": questions,
    }
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "question_bank.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(bank, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"{len(questions)} records ({sum(q['type'] != 'TextCasClinique' for q in questions)} questions) -> {out}")


if __name__ == "__main__":
    main()
