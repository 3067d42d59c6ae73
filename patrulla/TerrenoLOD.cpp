#include "TerrenoLOD.h"

#include <algorithm>
#include <cmath>

namespace {

const int kVerticesRejilla0 = kLadoTerreno * kLadoTerreno;

float altura(const MallaTerreno& m, int c, int r) {
    return m.posicion[static_cast<size_t>(indiceVertice(c, r)) * 3 + 1];
}

// The cells [lo, hi) (along one side) whose attributes grid line i takes:
// those nearer to it than to the lines beside it.
void ventana(const std::vector<int>& l, size_t i, int& lo, int& hi) {
    lo = i == 0 ? 0 : (l[i - 1] + l[i]) / 2;
    hi = i + 1 == l.size() ? kCeldasTerreno : (l[i] + l[i + 1]) / 2;
}

// The position of a grid line among a level's lines.
int indiceLinea(const NivelLOD& n, int v) {
    return v == kCeldasTerreno ? static_cast<int>(n.lineas.size()) - 1 : v / n.paso;
}

void copiarVertice(MallaTerreno& m, size_t a, size_t de) {
    for (int k = 0; k < 3; ++k) {
        m.posicion[a * 3 + k] = m.posicion[de * 3 + k];
        m.normal[a * 3 + k] = m.normal[de * 3 + k];
        m.color[a * 3 + k] = m.color[de * 3 + k];
    }
    m.textura[a * 2] = m.textura[de * 2];
    m.textura[a * 2 + 1] = m.textura[de * 2 + 1];
}

void dimensionar(MallaTerreno& m, size_t vertices) {
    m.posicion.resize(vertices * 3);
    m.normal.resize(vertices * 3);
    m.color.resize(vertices * 3);
    m.textura.resize(vertices * 2);
}

// The grid vertices along one side of a block at a level, in order.
std::vector<int> verticesLado(const NivelLOD& n, const Bloque& b, int lado) {
    std::vector<int> v;
    if (lado == kIzquierda || lado == kDerecha) {
        const int i = indiceLinea(n, lado == kIzquierda ? b.c0 : b.c1);
        for (int j = indiceLinea(n, b.r0); j <= indiceLinea(n, b.r1); ++j)
            v.push_back(n.indiceRejilla(i, j));
    } else {
        const int j = indiceLinea(n, lado == kCerca ? b.r0 : b.r1);
        for (int i = indiceLinea(n, b.c0); i <= indiceLinea(n, b.c1); ++i)
            v.push_back(n.indiceRejilla(i, j));
    }
    return v;
}

} // namespace

std::vector<int> lineasNivel(int nivel) {
    const int paso = 1 << nivel;
    std::vector<int> l;
    for (int c = 0; c < kCeldasTerreno; c += paso)
        l.push_back(c);
    l.push_back(kCeldasTerreno);
    return l;
}

void TerrenoLOD::construir(const TerrenoImagen& img) {
    bloques.assign(static_cast<size_t>(kBloquesLado) * kBloquesLado, Bloque{});
    for (int bc = 0; bc < kBloquesLado; ++bc)
        for (int br = 0; br < kBloquesLado; ++br) {
            Bloque& b = bloques[static_cast<size_t>(bc) * kBloquesLado + br];
            b.c0 = bc * kBloque;
            b.c1 = std::min(b.c0 + kBloque, kCeldasTerreno);
            b.r0 = br * kBloque;
            b.r1 = std::min(b.r0 + kBloque, kCeldasTerreno);
        }

    for (int k = 0; k < kNiveles; ++k) {
        NivelLOD& n = niveles[k];
        n.paso = 1 << k;
        n.lineas = lineasNivel(k);
        const int lado = static_cast<int>(n.lineas.size());
        // Level 0 keeps a column of padding after its grid.
        n.verticesFalda = lado * lado + (k == 0 ? kLadoTerreno : 0);
        // Skirt vertices: per block, the four sides one after the other.
        std::vector<int>& desde = faldaDesde_[k];
        desde.assign(bloques.size() + 1, 0);
        int v = n.verticesFalda;
        for (size_t b = 0; b < bloques.size(); ++b) {
            desde[b] = v;
            const Bloque& bl = bloques[b];
            const int i = indiceLinea(n, bl.c1) - indiceLinea(n, bl.c0) + 1;
            const int j = indiceLinea(n, bl.r1) - indiceLinea(n, bl.r0) + 1;
            v += 2 * (i + j);
        }
        desde[bloques.size()] = v;
    }

    // Level 0: the full mesh, in place, with its padding column repeating
    // the last column's attributes.
    {
        NivelLOD& n0 = niveles[0];
        dimensionar(n0.malla, static_cast<size_t>(faldaDesde_[0][bloques.size()]));
        float s = 0.0f;
        for (int c = 0; c < kLadoTerreno; ++c) {
            float q = 0.0f;
            for (int r = 0; r < kLadoTerreno; ++r) {
                const size_t i = static_cast<size_t>(indiceVertice(c, r));
                n0.malla.posicion[i * 3] = c / 20.0f;
                n0.malla.posicion[i * 3 + 2] = -r / 20.0f;
                n0.malla.textura[i * 2] = s;
                n0.malla.textura[i * 2 + 1] = q;
                q += kPasoTextura;
            }
            s += kPasoTextura;
        }
        rellenarMalla(img, n0.malla, 0, kLadoTerreno);
        for (int r = 0; r < kLadoTerreno; ++r)
            copiarVertice(n0.malla, static_cast<size_t>(kVerticesRejilla0 + r),
                          static_cast<size_t>(indiceVertice(kCeldasTerreno, r)));
    }
    for (int k = 1; k < kNiveles; ++k) {
        dimensionar(niveles[k].malla, static_cast<size_t>(faldaDesde_[k][bloques.size()]));
        rellenarNivel(k, 0, static_cast<int>(niveles[k].lineas.size()));
    }

    for (size_t b = 0; b < bloques.size(); ++b)
        medirBloque(static_cast<int>(b));

    // The index lists: per shape of block (its grid lines each way and
    // whether it ends the terrain) the cells and, at level 0, the edges;
    // then the skirts.
    for (int k = 0; k < kNiveles; ++k) {
        NivelLOD& n = niveles[k];
        const int lado = static_cast<int>(n.lineas.size());
        n.patrones.clear();
        n.base.assign(bloques.size(), 0);
        n.celdas.assign(bloques.size(), Rango{});
        n.aristas.assign(k == 0 ? bloques.size() : 0, {});
        n.indicesFalda.clear();
        n.indicesFalda.reserve(static_cast<size_t>(faldaDesde_[k][bloques.size()] - n.verticesFalda) * 3);
        n.faldas.assign(bloques.size(), {});
        struct Forma {
            int ni, nj;
            Rango celdas;
            std::array<Rango, kUniones * kUniones> aristas;
        };
        std::vector<Forma> formas;
        auto poner = [&](int i, int j) { n.patrones.push_back(static_cast<std::uint16_t>(i * lado + j)); };
        for (size_t bi = 0; bi < bloques.size(); ++bi) {
            const Bloque& b = bloques[bi];
            const int i0 = indiceLinea(n, b.c0), j0 = indiceLinea(n, b.r0);
            const int ni = indiceLinea(n, b.c1) - i0, nj = indiceLinea(n, b.r1) - j0;
            n.base[bi] = n.indiceRejilla(i0, j0);
            // Blocks of one shape share their patterns: only the last
            // column and row of blocks (31 cells) differ, and their edges
            // take in the terrain's last line.
            auto igual = [&](const Forma& f) { return f.ni == ni && f.nj == nj; };
            auto f = std::find_if(formas.begin(), formas.end(), igual);
            if (f == formas.end()) {
                Forma nueva{ni, nj, {}, {}};
                nueva.celdas.desde = static_cast<std::uint32_t>(n.patrones.size());
                for (int i = 0; i < ni; ++i)
                    for (int j = 0; j < nj; ++j) {
                        if (k == 0) { // the quad as the full mesh has it
                            poner(i, j), poner(i, j + 1), poner(i + 1, j + 1), poner(i + 1, j);
                        } else { // split on the same diagonal
                            poner(i, j), poner(i, j + 1), poner(i + 1, j + 1);
                            poner(i, j), poner(i + 1, j + 1), poner(i + 1, j);
                        }
                    }
                nueva.celdas.cuantos = static_cast<std::uint32_t>(n.patrones.size()) - nueva.celdas.desde;
                // Each edge from its first vertex, along r on the columns
                // c0 .. c1 - 1 and along c on the rows r0 .. r1 - 1 (the
                // terrain's last column and row add theirs), 2^u cells to
                // an edge, the last one of a line shorter where the block
                // ends first. Both edges from a vertex follow each other,
                // so the vertices are read in order and each about once.
                for (int uf = 0; k == 0 && uf < kUniones; ++uf)
                    for (int uc = 0; uc < kUniones; ++uc) {
                        Rango& r = nueva.aristas[static_cast<size_t>(uf * kUniones + uc)];
                        r.desde = static_cast<std::uint32_t>(n.patrones.size());
                        const int sf = 1 << uf, sc = 1 << uc;
                        const int filas = nj + (b.r1 == kCeldasTerreno), columnas = ni + (b.c1 == kCeldasTerreno);
                        for (int i = 0; i < columnas; ++i)
                            for (int j = 0; j < filas; ++j) {
                                if (j < nj && j % sc == 0)
                                    poner(i, j), poner(i, std::min(j + sc, nj));
                                if (i < ni && i % sf == 0)
                                    poner(i, j), poner(std::min(i + sf, ni), j);
                            }
                        r.cuantos = static_cast<std::uint32_t>(n.patrones.size()) - r.desde;
                    }
                formas.push_back(nueva);
                f = formas.end() - 1;
            }
            n.celdas[bi] = f->celdas;
            if (k == 0)
                n.aristas[bi] = f->aristas;

            int bajo = faldaDesde_[k][bi];
            for (int l = 0; l < 4; ++l) {
                const std::vector<int> arriba = verticesLado(n, b, l);
                Rango& r = n.faldas[bi][static_cast<size_t>(l)];
                r.desde = static_cast<std::uint32_t>(n.indicesFalda.size());
                for (size_t a = 0; a + 1 < arriba.size(); ++a) {
                    const int t0 = arriba[a], t1 = arriba[a + 1];
                    const int b0 = bajo + static_cast<int>(a), b1 = b0 + 1;
                    for (int v : {t0, b0, t1, t1, b0, b1})
                        n.indicesFalda.push_back(static_cast<std::uint32_t>(v));
                }
                r.cuantos = static_cast<std::uint32_t>(n.indicesFalda.size()) - r.desde;
                bajo += static_cast<int>(arriba.size());
            }
        }
    }

    calcularFaldas(0, static_cast<int>(bloques.size()));
}

void TerrenoLOD::rellenarNivel(int k, int iDesde, int iHasta) {
    NivelLOD& n = niveles[k];
    const MallaTerreno& fina = niveles[0].malla;
    const std::vector<int>& l = n.lineas;
    for (int i = std::max(iDesde, 0); i < std::min(iHasta, static_cast<int>(l.size())); ++i) {
        int c0, c1;
        ventana(l, static_cast<size_t>(i), c0, c1);
        for (size_t j = 0; j < l.size(); ++j) {
            int r0, r1;
            ventana(l, j, r0, r1);
            const size_t v = static_cast<size_t>(n.indiceRejilla(i, static_cast<int>(j)));
            const size_t f = static_cast<size_t>(indiceVertice(l[static_cast<size_t>(i)], l[j]));
            for (int e = 0; e < 3; ++e)
                n.malla.posicion[v * 3 + e] = fina.posicion[f * 3 + e];
            n.malla.textura[v * 2] = fina.textura[f * 2];
            n.malla.textura[v * 2 + 1] = fina.textura[f * 2 + 1];
            // The mean of the cells' normals (not normalised again: the
            // light of a mean normal is the mean light) and colours; quad
            // (c, r)'s are kept at vertex (c + 1, r).
            double suma[6] = {};
            for (int c = c0; c < c1; ++c)
                for (int r = r0; r < r1; ++r) {
                    const size_t q = static_cast<size_t>(indiceVertice(c + 1, r));
                    for (int e = 0; e < 3; ++e) {
                        suma[e] += fina.normal[q * 3 + e];
                        suma[3 + e] += fina.color[q * 3 + e];
                    }
                }
            const double cuantas = static_cast<double>(c1 - c0) * (r1 - r0);
            for (int e = 0; e < 3; ++e) {
                n.malla.normal[v * 3 + e] = static_cast<float>(suma[e] / cuantas);
                n.malla.color[v * 3 + e] = static_cast<float>(suma[3 + e] / cuantas);
            }
        }
    }
}

void TerrenoLOD::medirBloque(int indice) {
    Bloque& b = bloques[static_cast<size_t>(indice)];
    const MallaTerreno& m = niveles[0].malla;
    float lo = 1e9f, hi = -1e9f, ex = 0.0f, ez = 0.0f;
    for (int c = b.c0; c <= b.c1; ++c)
        for (int r = b.r0; r <= b.r1; ++r) {
            const float h = altura(m, c, r);
            lo = std::min(lo, h);
            hi = std::max(hi, h);
            if (c < b.c1)
                ex = std::max(ex, std::fabs(altura(m, c + 1, r) - h));
            if (r < b.r1)
                ez = std::max(ez, std::fabs(altura(m, c, r + 1) - h));
        }
    b.min[0] = b.c0 / 20.0f;
    b.max[0] = b.c1 / 20.0f;
    b.min[1] = lo;
    b.max[1] = hi;
    b.min[2] = -b.r1 / 20.0f;
    b.max[2] = -b.r0 / 20.0f;
    b.escalon[0] = ex;
    b.escalon[1] = ez;

    // Joined edges: along c on every row (d = 0), along r on every column
    // (d = 1), as the line patterns join them from the block's corner.
    for (int d = 0; d < 2; ++d) {
        const int desde = d == 0 ? b.c0 : b.r0, hasta = d == 0 ? b.c1 : b.r1;
        const int otroDesde = d == 0 ? b.r0 : b.c0, otroHasta = d == 0 ? b.r1 : b.c1;
        auto h = [&](int a, int o) { return d == 0 ? altura(m, a, o) : altura(m, o, a); };
        for (int u = 0; u < kUniones; ++u) {
            float desvio = 0.0f, subida = 0.0f;
            for (int o = otroDesde; o <= otroHasta; ++o)
                for (int a = desde; a < hasta; a += 1 << u) {
                    const int z = std::min(a + (1 << u), hasta);
                    const float ha = h(a, o), hz = h(z, o);
                    subida = std::max(subida, std::fabs(hz - ha));
                    for (int x = a + 1; x < z; ++x) {
                        const float recta = ha + (hz - ha) * static_cast<float>(x - a) / static_cast<float>(z - a);
                        desvio = std::max(desvio, std::fabs(h(x, o) - recta));
                    }
                }
            b.desvio[static_cast<size_t>(d)][static_cast<size_t>(u)] = desvio;
            b.subida[static_cast<size_t>(d)][static_cast<size_t>(u)] = subida;
        }
    }

    b.error[0] = 0.0f;
    for (int k = 1; k < kNiveles; ++k) {
        const NivelLOD& n = niveles[k];
        const int i0 = indiceLinea(n, b.c0), i1 = indiceLinea(n, b.c1);
        const int j0 = indiceLinea(n, b.r0), j1 = indiceLinea(n, b.r1);
        float e = 0.0f;
        for (int i = i0; i < i1; ++i)
            for (int j = j0; j < j1; ++j) {
                const int ca = n.lineas[static_cast<size_t>(i)], cb = n.lineas[static_cast<size_t>(i) + 1];
                const int ra = n.lineas[static_cast<size_t>(j)], rb = n.lineas[static_cast<size_t>(j) + 1];
                const float h00 = altura(m, ca, ra), h01 = altura(m, ca, rb);
                const float h11 = altura(m, cb, rb), h10 = altura(m, cb, ra);
                for (int c = ca; c <= cb; ++c)
                    for (int r = ra; r <= rb; ++r) {
                        const float u = static_cast<float>(c - ca) / static_cast<float>(cb - ca);
                        const float v = static_cast<float>(r - ra) / static_cast<float>(rb - ra);
                        // The triangle (00, 01, 11) holds v >= u, (00, 11, 10) the rest.
                        const float plano = v >= u ? h00 + v * (h01 - h00) + u * (h11 - h01)
                                                   : h00 + u * (h10 - h00) + v * (h11 - h10);
                        e = std::max(e, std::fabs(altura(m, c, r) - plano));
                    }
            }
        b.error[static_cast<size_t>(k)] = std::max(e, b.error[static_cast<size_t>(k) - 1]);
    }
}

void TerrenoLOD::calcularFaldas(int bDesde, int bHasta) {
    const int n = static_cast<int>(bloques.size());
    for (int bi = std::max(bDesde, 0); bi < std::min(bHasta, n); ++bi) {
        const int bc = bi / kBloquesLado, br = bi % kBloquesLado;
        float vecino = 0.0f;
        const int vecinos[4][2] = {{bc - 1, br}, {bc + 1, br}, {bc, br - 1}, {bc, br + 1}};
        for (const auto& v : vecinos)
            if (v[0] >= 0 && v[0] < kBloquesLado && v[1] >= 0 && v[1] < kBloquesLado)
                vecino = std::max(vecino, bloques[static_cast<size_t>(v[0] * kBloquesLado + v[1])].error[kNiveles - 1]);
        // A hundredth more, so the wall's foot is never level with a
        // neighbour's edge.
        bloques[static_cast<size_t>(bi)].falda = bloques[static_cast<size_t>(bi)].error[kNiveles - 1] + vecino + 0.01f;
    }
    for (int k = 0; k < kNiveles; ++k) {
        NivelLOD& nv = niveles[k];
        for (int bi = std::max(bDesde, 0); bi < std::min(bHasta, n); ++bi) {
            const Bloque& b = bloques[static_cast<size_t>(bi)];
            int bajo = faldaDesde_[k][static_cast<size_t>(bi)];
            for (int lado = 0; lado < 4; ++lado)
                for (int arriba : verticesLado(nv, b, lado)) {
                    copiarVertice(nv.malla, static_cast<size_t>(bajo), static_cast<size_t>(arriba));
                    nv.malla.posicion[static_cast<size_t>(bajo) * 3 + 1] -= b.falda;
                    ++bajo;
                }
        }
    }
}

std::array<Cambio, kNiveles> TerrenoLOD::actualizar(const TerrenoImagen& img, int c0, int c1, int r0, int r1) {
    std::array<Cambio, kNiveles> cambios{};
    if (c0 > c1 || r0 > r1 || bloques.empty())
        return cambios;
    c0 = std::max(c0, 0);
    c1 = std::min(c1, kCeldasTerreno);
    r0 = std::max(r0, 0);
    r1 = std::min(r1, kCeldasTerreno);

    // Level 0: a byte of column c moves vertex c and the vertices that
    // keep the quads it corners, c and c + 1.
    NivelLOD& n0 = niveles[0];
    rellenarMalla(img, n0.malla, c0, c1 + 2);
    cambios[0].desde = c0 * kLadoTerreno;
    cambios[0].hasta = std::min(c1 + 2, kLadoTerreno) * kLadoTerreno;
    if (c1 + 1 >= kCeldasTerreno) {
        for (int r = 0; r < kLadoTerreno; ++r)
            copiarVertice(n0.malla, static_cast<size_t>(kVerticesRejilla0 + r),
                          static_cast<size_t>(indiceVertice(kCeldasTerreno, r)));
        cambios[0].hasta = kVerticesRejilla0 + kLadoTerreno;
    }

    // Coarser levels: the grid columns standing on a changed column or
    // taking the mean of a changed quad (columns c0 - 1 .. c1).
    for (int k = 1; k < kNiveles; ++k) {
        NivelLOD& n = niveles[k];
        int iDesde = -1, iHasta = -1;
        for (size_t i = 0; i < n.lineas.size(); ++i) {
            int lo, hi;
            ventana(n.lineas, i, lo, hi);
            const bool toca = (n.lineas[i] >= c0 && n.lineas[i] <= c1) || (hi > c0 - 1 && lo <= c1);
            if (toca) {
                if (iDesde < 0)
                    iDesde = static_cast<int>(i);
                iHasta = static_cast<int>(i) + 1;
            }
        }
        if (iDesde >= 0) {
            rellenarNivel(k, iDesde, iHasta);
            const int lado = static_cast<int>(n.lineas.size());
            cambios[static_cast<size_t>(k)].desde = iDesde * lado;
            cambios[static_cast<size_t>(k)].hasta = iHasta * lado;
        }
    }

    // Blocks holding a changed vertex (a block holds the vertices of its
    // four sides, which it shares with its neighbours).
    int bcDesde = kBloquesLado, bcHasta = -1;
    for (size_t bi = 0; bi < bloques.size(); ++bi) {
        const Bloque& b = bloques[bi];
        if (b.c1 >= c0 && b.c0 <= c1 + 1 && b.r1 >= r0 && b.r0 <= r1) {
            medirBloque(static_cast<int>(bi));
            bcDesde = std::min(bcDesde, static_cast<int>(bi) / kBloquesLado);
            bcHasta = std::max(bcHasta, static_cast<int>(bi) / kBloquesLado + 1);
        }
    }
    // Their skirts, and their neighbours' (whose depth counts on theirs),
    // in whole columns of blocks so the vertices changed stay one range.
    const int bDesde = std::max(bcDesde - 1, 0) * kBloquesLado;
    const int bHasta = std::min(bcHasta + 1, kBloquesLado) * kBloquesLado;
    if (bDesde < bHasta) {
        calcularFaldas(bDesde, bHasta);
        for (int k = 0; k < kNiveles; ++k) {
            cambios[static_cast<size_t>(k)].faldaDesde = faldaDesde_[k][static_cast<size_t>(bDesde)];
            cambios[static_cast<size_t>(k)].faldaHasta = faldaDesde_[k][static_cast<size_t>(bHasta)];
        }
    }
    return cambios;
}

// ---------------------------------------------------------------- choosing

namespace {

// The six planes (a, b, c, d) of the view volume of a clip matrix; a point
// inside has a x + b y + c z + d >= 0 for all.
void planosVista(const std::array<float, 16>& c, float planos[6][4]) {
    // Row i of the clip matrix is (c[i], c[4 + i], c[8 + i], c[12 + i]).
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) {
            planos[i * 2][k] = c[static_cast<size_t>(k * 4 + 3)] + c[static_cast<size_t>(k * 4 + i)];
            planos[i * 2 + 1][k] = c[static_cast<size_t>(k * 4 + 3)] - c[static_cast<size_t>(k * 4 + i)];
        }
}

bool dentroDeLaVista(const float planos[6][4], const Bloque& b) {
    for (int p = 0; p < 6; ++p) {
        const float* pl = planos[p];
        // The box corner furthest along the plane's normal.
        const float x = pl[0] >= 0 ? b.max[0] : b.min[0];
        const float y = pl[1] >= 0 ? b.max[1] : b.min[1];
        const float z = pl[2] >= 0 ? b.max[2] : b.min[2];
        if (pl[0] * x + pl[1] * y + pl[2] * z + pl[3] < 0)
            return false;
    }
    return true;
}

// A point and a direction in eye coordinates.
void aOjo(const std::array<float, 16>& m, const float p[3], float w, float e[3]) {
    for (int i = 0; i < 3; ++i)
        e[i] = m[static_cast<size_t>(i)] * p[0] + m[static_cast<size_t>(4 + i)] * p[1] +
               m[static_cast<size_t>(8 + i)] * p[2] + w * m[static_cast<size_t>(12 + i)];
}

// The nearest eye depth of the block's box (its corners bound it).
float profundidadMinima(const std::array<float, 16>& m, const Bloque& b) {
    float minima = 1e30f;
    for (int k = 0; k < 8; ++k) {
        const float p[3] = {k & 1 ? b.max[0] : b.min[0], k & 2 ? b.max[1] : b.min[1], k & 4 ? b.max[2] : b.min[2]};
        float e[3];
        aOjo(m, p, 1.0f, e);
        minima = std::min(minima, -e[2]);
    }
    return minima;
}

// A world direction d at eye point e, in screen pixels: the derivative of
// (f x / w, f y / w) with w = -z.
void enPantalla(const VistaTerreno& v, const float e[3], const float d[3], float s[2]) {
    float de[3];
    aOjo(v.modelo, d, 0.0f, de);
    const float w = -e[2];
    s[0] = v.focal / w * (de[0] + e[0] * de[2] / w);
    s[1] = v.focal / w * (de[1] + e[1] * de[2] / w);
}

// The largest on-screen spacing, over the block's box, between
// neighbouring lines of one family of the grid: the part of the step
// `across` from one line to the next that is square to the lines'
// direction `along`, both with their height steps taken either way.
float separacion(const VistaTerreno& v, const Bloque& b, const float across[3], const float along[3]) {
    float mayor = 0.0f;
    for (int k = 0; k < 8; ++k) {
        const float p[3] = {k & 1 ? b.max[0] : b.min[0], k & 2 ? b.max[1] : b.min[1], k & 4 ? b.max[2] : b.min[2]};
        float e[3];
        aOjo(v.modelo, p, 1.0f, e);
        for (float sa : {1.0f, -1.0f})
            for (float sl : {1.0f, -1.0f}) {
                const float a[3] = {across[0], sa * across[1], across[2]};
                const float l[3] = {along[0], sl * along[1], along[2]};
                float as[2], ls[2];
                enPantalla(v, e, a, as);
                enPantalla(v, e, l, ls);
                const float largo = std::sqrt(ls[0] * ls[0] + ls[1] * ls[1]);
                const float d = largo > 0.0f ? std::fabs(as[0] * ls[1] - as[1] * ls[0]) / largo
                                             : std::sqrt(as[0] * as[0] + as[1] * as[1]);
                mayor = std::max(mayor, d);
            }
    }
    return mayor;
}

const float kPlanoCercano = 0.1f;

// The longest a world step d (its height either way) appears on screen
// anywhere on the block's box, pixels.
float largoEnPantalla(const VistaTerreno& v, const Bloque& b, const float d[3]) {
    float mayor = 0.0f;
    for (int k = 0; k < 8; ++k) {
        const float p[3] = {k & 1 ? b.max[0] : b.min[0], k & 2 ? b.max[1] : b.min[1], k & 4 ? b.max[2] : b.min[2]};
        float e[3];
        aOjo(v.modelo, p, 1.0f, e);
        for (float signo : {1.0f, -1.0f}) {
            const float ds[3] = {d[0], signo * d[1], d[2]};
            float s[2];
            enPantalla(v, e, ds, s);
            mayor = std::max(mayor, std::hypot(s[0], s[1]));
        }
    }
    return mayor;
}

} // namespace

std::vector<bool> bloquesEnVista(const std::vector<Bloque>& bloques, const std::array<float, 16>& clip) {
    float planos[6][4];
    planosVista(clip, planos);
    std::vector<bool> dentro(bloques.size());
    for (size_t i = 0; i < bloques.size(); ++i)
        dentro[i] = dentroDeLaVista(planos, bloques[i]);
    return dentro;
}

std::vector<std::int8_t> elegirNiveles(const std::vector<Bloque>& bloques, const VistaTerreno& vista) {
    const std::vector<bool> dentro = bloquesEnVista(bloques, vista.clip);
    std::vector<std::int8_t> niveles(bloques.size(), kNoDibujar);
    const float celda = 1.0f / 20.0f;
    for (size_t i = 0; i < bloques.size(); ++i) {
        const Bloque& b = bloques[i];
        if (!dentro[i])
            continue;
        const float z = profundidadMinima(vista.modelo, b);
        if (vista.niebla && z > kNieblaOpaca)
            continue;
        if (z < kPlanoCercano) {
            niveles[i] = vista.lineas ? kLineas : 0;
            continue;
        }
        if (vista.lineas) {
            // Rows (lines along x) lie a z step apart, columns an x step.
            const float pasoX[3] = {celda, b.escalon[0], 0.0f}, pasoZ[3] = {0.0f, b.escalon[1], -celda};
            const float filas = separacion(vista, b, pasoZ, pasoX);
            const float columnas = separacion(vista, b, pasoX, pasoZ);
            if (std::min(filas, columnas) >= kRejillaPixeles) {
                niveles[i] = kLineas;
                continue;
            }
        }
        // Inside the circle the craft's spot light may reach on the block.
        const float radio = (vista.foco[1] - b.min[1]) * kTanFoco + 0.1f;
        const float cx = std::clamp(vista.foco[0], b.min[0], b.max[0]) - vista.foco[0];
        const float cz = std::clamp(vista.foco[2], b.min[2], b.max[2]) - vista.foco[2];
        const bool iluminado = radio > 0.0f && cx * cx + cz * cz < radio * radio;
        const float pixeles = vista.focal / z; // per world unit at the block's nearest
        std::int8_t k = 0;
        while (!iluminado && k + 1 < kNiveles && b.error[static_cast<size_t>(k) + 1] * pixeles <= kErrorPixeles &&
               celda * static_cast<float>(2 << k) * pixeles <= kCeldaPixeles)
            ++k;
        niveles[i] = k;
    }
    return niveles;
}

std::array<int, 2> elegirUniones(const Bloque& b, const VistaTerreno& vista) {
    std::array<int, 2> uniones{0, 0};
    const float z = profundidadMinima(vista.modelo, b);
    if (z < kPlanoCercano)
        return uniones;
    const float celda = 1.0f / 20.0f, pixeles = vista.focal / z;
    for (size_t d = 0; d < 2; ++d)
        for (int u = 1; u < kUniones; ++u) {
            const float largo = celda * static_cast<float>(1 << u);
            const float paso[3] = {d == 0 ? largo : 0.0f, b.subida[d][static_cast<size_t>(u)], d == 0 ? 0.0f : -largo};
            if (b.desvio[d][static_cast<size_t>(u)] * pixeles > kErrorPixeles ||
                largoEnPantalla(vista, b, paso) > kCeldaPixeles)
                break;
            uniones[d] = u;
        }
    return uniones;
}
